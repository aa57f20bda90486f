/*
 * Builds the topic choice screen in code: a full-size background image, a two-line title, and for
 * each of eight topics a picture button with a skinned caption button under it. The skin engine is
 * looked up in the constructor and the background in FormCreate, each taken from
 * SetMainWindowParts if it was given one and otherwise from the application's main form.
 * FormCreate loads three JPEG pictures per topic from the media module into the picture buttons,
 * and FormDestroy releases them. A click on either button of a topic reads the topic digit from
 * the sender's component name and posts a screen switch to the main form.
 */
#include "quiz/ChoiceFormUnit.h"

#include "app/globals.h"
#include "controls/ImageBtn.h"
#include "framework/Bitmap.h"
#include "framework/ClassBuilder.h"
#include "framework/Properties.h"
#include "framework/ResourceStream.h"
#include "platform/gfx/Cp1251.h"
#include "skin/SeSkinButton.h"
#include "skin/SeSkinEngine.h"
#include "transitions/teForm.h"

namespace {
// Shared by every instance and set only by SetMainWindowParts; null means look the part up on the
// main form.
TPersistent* givenBackground = nullptr;
TSeSkinEngine* givenEngine = nullptr;

// Where the picture buttons and the caption buttons of each topic stand.
constexpr TPoint kPictureAt[8] = {{32, 88},  {232, 88},  {432, 88},  {632, 88},
                                  {32, 344}, {232, 344}, {432, 344}, {632, 344}};
constexpr int kCaptionOffset = 176;  // the caption button's top below its picture's

// Returns the handed-over background first; otherwise reads the main form's published "Background"
// property, and gives null when there is no application, no main form, no such property or a value
// that is not a TPersistent.
TPersistent* mainBackground() {
    if (givenBackground) return givenBackground;
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (!main || !GetPropInfo(main, "Background")) return nullptr;
    return dynamic_cast<TPersistent*>(GetObjectProp(main, "Background"));
}

// Without a handed-over engine, takes the first TSeSkinEngine among the main form's components, in
// component order.
TSeSkinEngine* mainSkinEngine() {
    if (givenEngine) return givenEngine;
    TCustomForm* main = Application ? Application->MainForm() : nullptr;
    if (!main) return nullptr;
    for (int i = 0; i < main->ComponentCount(); ++i)
        if (auto* e = dynamic_cast<TSeSkinEngine*>(main->Components(i))) return e;
    return nullptr;
}

void titleFont(TLabel* label) {
    label->Font()->SetName("Comic Sans MS");
    // A negative height sets the character height in pixels rather than the cell height.
    label->Font()->SetHeight(-27);
    label->SetTransparent(true);
}
}  // namespace

// Registers the four handlers under their names.
QUIZ_CLASS_INFO(TChoiceForm) {
    c.method("FormCreate", &TChoiceForm::FormCreate);
    c.method("FormDestroy", &TChoiceForm::FormDestroy);
    c.method("PartClick", &TChoiceForm::PartClick);
    c.method("Part1BMouseEnter", &TChoiceForm::Part1BMouseEnter);
}

// The constructor reads the engine and FormCreate reads the background, so only screens created
// after this call use the new values.
void TChoiceForm::SetMainWindowParts(TPersistent* background, TSeSkinEngine* engine) {
    givenBackground = background;
    givenEngine = engine;
}

TChoiceForm::TChoiceForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsNone);                                  // the form container hosts borderless forms only
    SetBorderIcons({biSystemMenu, biMinimize, biMaximize});  // biMaximize: the container fills with it
    SetColor(clBlack);
    SetClientSize(800, 600);

    Image = new TImage(this);
    Image->SetName("Image");
    Image->SetBounds(0, 0, 800, 600);
    Image->SetCursor(crArrowCur);
    Image->SetParent(this);

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetBounds(232, 10, 361, 38);
    titleFont(Label1);
    Label1->SetCaption("Выберите тему, в которой"_cp);
    Label1->SetParent(this);

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    Label2->SetAutoSize(false);
    Label2->SetBounds(183, 42, 448, 38);
    Label2->SetAlignment(taCenter);
    titleFont(Label2);
    Label2->SetCaption("Вы хотите проверить свои знания."_cp);
    Label2->SetParent(this);

    TSeSkinEngine* engine = mainSkinEngine();
    // n runs 1 to 8 because the component names carry n as their fifth character, which PartClick
    // parses, and TopicNames is indexed from 1; the arrays take n - 1.
    for (int n = 1; n <= 8; ++n) {
        const TPoint at = kPictureAt[n - 1];
        auto* picture = new TImageBtn(this);
        picture->SetName("Part" + std::to_string(n) + "Image");
        picture->SetBounds(at.x, at.y, 137, 161);
        picture->SetCursor(crHandCur);
        picture->OnClick = TNotifyEvent(this, &TChoiceForm::PartClick);
        picture->SetParent(this);
        PartImage[n - 1] = picture;

        auto* caption = new TSeSkinButton(this);
        caption->SetName("Part" + std::to_string(n) + "B");
        caption->SetBounds(at.x, at.y + kCaptionOffset, 137, 49);
        caption->SetCursor(crHandCur);
        caption->SetSkinObject("Button");
        caption->SetCaption(gfx::ansiToUtf16(TopicNames[n]));
        caption->OnClick = TNotifyEvent(this, &TChoiceForm::PartClick);
        caption->OnMouseEnter = TNotifyEvent(this, &TChoiceForm::Part1BMouseEnter);
        caption->SetParent(this);
        // Without an engine the caption button is left with none assigned.
        if (engine) caption->SetSkinEngine(engine);
        PartB[n - 1] = caption;
    }

    FormTransitions1 = new TFormTransitions(this);
    FormTransitions1->SetName("FormTransitions1");
    FormTransitions1->SetDestroyTransitions(false);

    // Bound last, once every control FormCreate looks up exists.
    OnCreate = TNotifyEvent(this, &TChoiceForm::FormCreate);
    OnDestroy = TNotifyEvent(this, &TChoiceForm::FormDestroy);
}

TChoiceForm::~TChoiceForm() = default;

void TChoiceForm::FormCreate(TObject*) {
    SetDoubleBuffered(true);
    // Assign copies the main window's background into this screen's image.
    if (TPersistent* background = mainBackground()) Image->Picture()->Assign(background);
    for (int n = 1; n <= 8; ++n) {
        for (int k = 1; k <= 3; ++k) {
            auto jpeg = std::make_unique<TJPEGImage>();
            // Resource names are IMAGE plus topic plus state: topic 3 under the mouse is
            // "IMAGE32", stored at (3 - 1) * 3 + (2 - 1) = 7, the slot Picture(3, 2) reads.
            TResourceStream stream(MediaModule, "IMAGE" + std::to_string(n) + std::to_string(k), RT_RCDATA);
            jpeg->LoadFromStream(stream);
            pictures_[(n - 1) * 3 + (k - 1)] = std::move(jpeg);
        }
        // Looked up by name, so a button that is missing or of another class is skipped, though
        // its pictures were still loaded.
        auto* button = dynamic_cast<TImageBtn*>(FindComponent("Part" + std::to_string(n) + "Image"));
        if (!button) continue;
        // One TPicture is reused for all three states, its graphic switched before each setter.
        TPicture p;
        p.SetGraphic(Picture(n, 1));
        button->SetPicUp(&p);
        p.SetGraphic(Picture(n, 2));
        button->SetPicFocused(&p);
        p.SetGraphic(Picture(n, 3));
        button->SetPicDown(&p);
    }
    SetClientWidth(800);
    SetClientHeight(600);
    // The title's second line is laid out for "Comic Sans MS"; the face that stands in for it may
    // be wider, and a centred line wider than its box loses both ends. It grows about its centre.
    TBitmap measure;
    measure.Canvas()->SetFont(Label2->Font());
    // Four pixels of slack; e.g. a text 456 wide needs 460 > 448, so with the centre at 183 + 224
    // = 407 the label becomes left 177, width 460.
    const int needed = measure.Canvas()->TextWidth(Label2->Caption()) + 4;
    if (needed > Label2->Width()) {
        const int centre = Label2->Left() + Label2->Width() / 2;
        Label2->SetBounds(centre - needed / 2, Label2->Top(), needed, Label2->Height());
    }
}

void TChoiceForm::FormDestroy(TObject*) {
    // Drops the copied background; the 24 JPEGs are released next.
    Image->Picture()->SetGraphic(nullptr);
    for (auto& p : pictures_) p.reset();
}

void TChoiceForm::PartClick(TObject* Sender) {
    PlayResSound(SoundClick);
    // "Part1Image" and "Part1B" both name topic 1 in their fifth character.
    const auto* component = dynamic_cast<TComponent*>(Sender);
    if (!component || component->Name().size() < 5) return;
    // "Part3Image" and "Part3B" both give '3' - '0' = 3; a name too short or a non-digit there
    // falls outside the topic range and is ignored.
    const int topic = component->Name()[4] - '0';
    if (topic < TTopicNames::Low || topic > TTopicNames::High) return;
    // Posted, not sent, so the main window switches screens only after this click handler has
    // returned.
    if (TCustomForm* main = Application->MainForm()) PostMessageA(main->Handle(), WM_SWITCHSCREEN, scGame, topic);
}

void TChoiceForm::Part1BMouseEnter(TObject*) {
    // Hooked on the caption buttons only.
    PlayResSound(SoundOver);
}
