// Window animation effects: the effect registry, the settings record, the stopwatch and the
// player (see se_effect.h).
#include "skin/se_effect.h"

#include <algorithm>

#include "framework/Canvas.h"
#include "framework/ClassBuilder.h"
#include "framework/MathUtils.h"
#include "framework/Random.h"
#include "framework/StringUtils.h"
#include "platform/sys/Clock.h"
#include "platform/ui/User.h"
#include "skin/SeAnimationFrame.h"
#include "skin/SeBitmap.h"
#include "skin/SeEffectProcs.h"

TseProcList* EffectList = nullptr;
TStringList* EffectNames = nullptr;

namespace {

const char* kindPrefix(int Kind) {
    switch (Kind) {
        case ekMask:
            return "[ FADE ] - ";
        case ekOffsetMap:
            return "[ SLIDE ] - ";
        default:
            return "[ MANUAL ] - ";
    }
}

bool procSuitsKind(const TseEffectProc& proc, int kind) {
    switch (kind) {
        case ekMask:
            return std::holds_alternative<TseMaskProc>(proc) && std::get<TseMaskProc>(proc);
        case ekOffsetMap:
            return std::holds_alternative<TseOffsetProc>(proc) && std::get<TseOffsetProc>(proc);
        case ekDirect:
            return std::holds_alternative<TseDirectProc>(proc) && std::get<TseDirectProc>(proc);
        default:
            return false;
    }
}

void ensureLists() {
    if (!EffectList) EffectList = new TseProcList;
    if (!EffectNames) {
        EffectNames = new TStringList;
        EffectNames->Add(kRandomEffectName);
        EffectNames->Add(kBitmapEffectName);
    }
}

// The unit's start and end: the generator is seeded, the built-in effects registered; at the end
// the list and the names go.
struct EffectUnit {
    EffectUnit() {
        Randomize();
        for (const se::NamedEffect& e : se::BuiltInEffects()) RegisterEffect(e.Name, e.Kind, e.Proc);
    }
    ~EffectUnit() {
        delete EffectList;
        EffectList = nullptr;
        if (EffectNames) EffectNames->Free();
        EffectNames = nullptr;
    }
};
const EffectUnit effectUnit;

}  // namespace

// ---- The registry --------------------------------------------------------------------------------

TseProcItem* TseProcList::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (%d)", {index});
    return items_[static_cast<size_t>(index)].get();
}

TseProcItem* TseProcList::Add(std::unique_ptr<TseProcItem> item) {
    items_.push_back(std::move(item));
    return items_.back().get();
}

TseProcItem* TseProcList::FindProc(const TseEffectProc& proc) const {
    for (const auto& item : items_)
        if (item->Proc == proc) return item.get();
    return nullptr;
}

AnsiString EffectDisplayName(int Kind, const AnsiString& Name) {
    return kindPrefix(Kind) + Name;
}

void RegisterEffect(const AnsiString& Name, int Kind, TseEffectProc Proc) {
    if (!procSuitsKind(Proc, Kind))
        throw EProcItemError("Effect procedure %s does not suit effect kind %d", {Name, Kind});
    ensureLists();
    if (EffectList->FindProc(Proc)) throw EProcItemError("Effect procedute %s already exists in list", {Name});
    auto item = std::make_unique<TseProcItem>();
    item->Kind = Kind;
    item->Proc = Proc;
    item->Name = EffectDisplayName(Kind, Name);
    EffectNames->Add(EffectList->Add(std::move(item))->Name);
}

TseProcItem* FindEffect(const AnsiString& Name) {
    if (!EffectList) return nullptr;
    for (int i = 0; i < EffectList->Count(); ++i)
        if (AnsiSameText(EffectList->Items(i)->Name, Name)) return EffectList->Items(i);
    for (int i = 0; i < EffectList->Count(); ++i) {
        TseProcItem* item = EffectList->Items(i);
        const std::string_view prefix = kindPrefix(item->Kind);
        std::string_view bare = item->Name;
        if (bare.substr(0, prefix.size()) == prefix) bare.remove_prefix(prefix.size());
        if (AnsiSameText(bare, Name)) return item;
    }
    return nullptr;
}

// ---- Settings ------------------------------------------------------------------------------------

QUIZ_CLASS_INFO(TseAnimationRec) {
    c.property("Bitmap", &TseAnimationRec::Bitmap, &TseAnimationRec::SetBitmap);
    c.property("Effect", &TseAnimationRec::Effect, &TseAnimationRec::SetEffect).stored(&TseAnimationRec::EffectStored);
    c.property("Enabled", &TseAnimationRec::Enabled, &TseAnimationRec::SetEnabled).defaultValue(false);
    c.property("Resolution", &TseAnimationRec::Resolution, &TseAnimationRec::SetResolution).defaultValue(1);
    c.property("Rotation", &TseAnimationRec::Rotation, &TseAnimationRec::SetRotation).defaultValue(krNone);
    c.property("TileCount", &TseAnimationRec::TileCount, &TseAnimationRec::SetTileCount).defaultValue(1);
    c.property("Time", &TseAnimationRec::Time, &TseAnimationRec::SetTime).defaultValue(400);
}

TseAnimationRec::TseAnimationRec(TComponent* owner) : TComponent(owner), bitmap_(new TBitmap) {}

TseAnimationRec::~TseAnimationRec() = default;

void TseAnimationRec::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TseAnimationRec*>(source)) {
        SetBitmap(other->Bitmap());
        effect_ = other->effect_;
        enabled_ = other->enabled_;
        resolution_ = other->resolution_;
        rotation_ = other->rotation_;
        tileCount_ = other->tileCount_;
        time_ = other->time_;
        return;
    }
    TComponent::Assign(source);
}

void TseAnimationRec::SetBitmap(TBitmap* value) {
    if (value == bitmap_.get()) return;
    if (value)
        bitmap_->Assign(value);
    else
        bitmap_->Assign(nullptr);
}

void TseAnimationRec::SetResolution(int value) {
    resolution_ = std::clamp(value, 1, 10);
}

void TseAnimationRec::SetTileCount(int value) {
    tileCount_ = std::clamp(value, 1, 20);
}

void TseAnimationRec::SetTime(int value) {
    time_ = std::clamp(value, 50, 9000);
}

bool TseAnimationRec::EffectStored() const {
    return effect_ != kRandomEffectName;
}

// ---- Stopwatch -----------------------------------------------------------------------------------

TseTimer::TseTimer() {
    int64_t f = 0;
    counter_ = QueryPerformanceFrequency(&f) && f > 0;
    if (counter_) {
        frequency_ = f;
        // The cheapest of a few pairs: a pair that was interrupted would overstate the cost.
        readCost_ = -1;
        for (int i = 0; i < 4; ++i) {
            const int64_t a = now();
            const int64_t b = now();
            if (readCost_ < 0 || b - a < readCost_) readCost_ = std::max<int64_t>(0, b - a);
        }
    }
    Mark();
}

int64_t TseTimer::now() const {
    if (counter_) {
        int64_t c = 0;
        QueryPerformanceCounter(&c);
        return c;
    }
    return timeGetTime();
}

void TseTimer::Mark() {
    mark_ = now();
}

float TseTimer::Elapsed() const {
    const int64_t ticks = now() - mark_;
    if (ticks <= 0) return 0.0f;
    // The read cost is taken off, but never more than half of what was read: a cost measured too
    // high would otherwise turn short frames into no time at all, and an animation that never
    // advances never ends.
    const int64_t counted = std::max(ticks - (counter_ ? readCost_ : 0), ticks / 2);
    return static_cast<float>(static_cast<double>(counted) / static_cast<double>(frequency_));
}

// ---- The player ----------------------------------------------------------------------------------

namespace {

// Where a frame is shown: a window's context shows what was drawn when a context of that window
// is let go, so a passing one is taken and released after every frame.
void showFrame(TCanvas* canvas) {
    const HWND h = WindowFromDC(canvas->Handle());
    if (!h || h == GetDesktopWindow()) return;
    ReleaseDC(h, GetWindowDC(h));
}

// The least a frame counts for, so that a clock that does not move cannot hold the animation.
constexpr double kMinFrameMs = 0.01;

}  // namespace

AnsiString ChooseEffectName(const TseAnimationRec& Settings) {
    if (!AnsiSameText(Settings.Effect(), kRandomEffectName)) return Settings.Effect();
    if (!EffectList || EffectList->Count() == 0) return {};
    return EffectList->Items(Random(EffectList->Count()))->Name;
}

void PlayAnimation(TCanvas* ScreenCanvas, int X, int Y, const TseAnimationRec* Settings, TseBitmap* WindowImage,
                   TseBitmap* BackgroundImage) {
    if (!ScreenCanvas || !Settings || !WindowImage || !BackgroundImage) return;
    if (WindowImage->IsEmpty() || BackgroundImage->IsEmpty()) return;

    const AnsiString name = ChooseEffectName(*Settings);
    const bool bitmapWipe = AnsiSameText(name, kBitmapEffectName);
    const TseProcItem* item = bitmapWipe ? nullptr : FindEffect(name);
    if (!bitmapWipe && (!item || std::holds_alternative<std::monostate>(item->Proc))) return;

    se::TseFrameComposer composer(*Settings, item, *WindowImage);
    TseBitmap work;
    work.SetSize(BackgroundImage->Width(), BackgroundImage->Height());
    const auto frameFrom = [&](int P) {
        std::copy_n(BackgroundImage->Bits(), work.PixelCount(), work.Bits());
        composer.Compose(work, P);
    };
    const double time = Settings->Time();
    TseTimer timer;
    double t = 0.01;
    while (time > t) {
        timer.Mark();
        const int P = static_cast<int>(std::min<int64_t>(100, Round(t / time * 100)));
        frameFrom(P);
        t += std::max<double>(kMinFrameMs, timer.Elapsed() * 1000.0);
        work.DrawTo(ScreenCanvas, X, Y);
        showFrame(ScreenCanvas);
    }
    frameFrom(100);
    // The last frame is the window itself over what lies behind it: its key pixels are see-through.
    const bool keyed = WindowImage->HasKeyColor();
    WindowImage->SetHasKeyColor(true);
    const bool partial = WindowImage->HasPartialAlpha();
    WindowImage->SetHasPartialAlpha(false);
    try {
        WindowImage->DrawToBitmap(work, 0, 0);
    } catch (...) {
        WindowImage->SetHasKeyColor(keyed);
        WindowImage->SetHasPartialAlpha(partial);
        throw;
    }
    WindowImage->SetHasKeyColor(keyed);
    WindowImage->SetHasPartialAlpha(partial);
    work.DrawTo(ScreenCanvas, X, Y);
    showFrame(ScreenCanvas);
}
