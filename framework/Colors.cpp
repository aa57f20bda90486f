#include "framework/Colors.h"

#include "framework/StringUtils.h"
#include "platform/gfx/SysColors.h"

// Values as component data holds them: 32-bit signed, so system colours are negative.
#define QUIZ_COLOR(c) \
    { static_cast<int32_t>(c), #c }

const TIdentMap& ColorIdents() {
    static const TIdentMap map("TColor", {
                                             QUIZ_COLOR(clBlack),
                                             QUIZ_COLOR(clMaroon),
                                             QUIZ_COLOR(clGreen),
                                             QUIZ_COLOR(clOlive),
                                             QUIZ_COLOR(clNavy),
                                             QUIZ_COLOR(clPurple),
                                             QUIZ_COLOR(clTeal),
                                             QUIZ_COLOR(clGray),
                                             QUIZ_COLOR(clSilver),
                                             QUIZ_COLOR(clRed),
                                             QUIZ_COLOR(clLime),
                                             QUIZ_COLOR(clYellow),
                                             QUIZ_COLOR(clBlue),
                                             QUIZ_COLOR(clFuchsia),
                                             QUIZ_COLOR(clAqua),
                                             QUIZ_COLOR(clWhite),
                                             QUIZ_COLOR(clMoneyGreen),
                                             QUIZ_COLOR(clSkyBlue),
                                             QUIZ_COLOR(clCream),
                                             QUIZ_COLOR(clMedGray),
                                             QUIZ_COLOR(clActiveBorder),
                                             QUIZ_COLOR(clActiveCaption),
                                             QUIZ_COLOR(clAppWorkSpace),
                                             QUIZ_COLOR(clBackground),
                                             QUIZ_COLOR(clBtnFace),
                                             QUIZ_COLOR(clBtnHighlight),
                                             QUIZ_COLOR(clBtnShadow),
                                             QUIZ_COLOR(clBtnText),
                                             QUIZ_COLOR(clCaptionText),
                                             QUIZ_COLOR(clDefault),
                                             QUIZ_COLOR(clGradientActiveCaption),
                                             QUIZ_COLOR(clGradientInactiveCaption),
                                             QUIZ_COLOR(clGrayText),
                                             QUIZ_COLOR(clHighlight),
                                             QUIZ_COLOR(clHighlightText),
                                             QUIZ_COLOR(clHotLight),
                                             QUIZ_COLOR(clInactiveBorder),
                                             QUIZ_COLOR(clInactiveCaption),
                                             QUIZ_COLOR(clInactiveCaptionText),
                                             QUIZ_COLOR(clInfoBk),
                                             QUIZ_COLOR(clInfoText),
                                             QUIZ_COLOR(clMenu),
                                             QUIZ_COLOR(clMenuBar),
                                             QUIZ_COLOR(clMenuHighlight),
                                             QUIZ_COLOR(clMenuText),
                                             QUIZ_COLOR(clNone),
                                             QUIZ_COLOR(clScrollBar),
                                             QUIZ_COLOR(cl3DDkShadow),
                                             QUIZ_COLOR(cl3DLight),
                                             QUIZ_COLOR(clWindow),
                                             QUIZ_COLOR(clWindowFrame),
                                             QUIZ_COLOR(clWindowText),
                                         });
    return map;
}

#undef QUIZ_COLOR

bool ColorToIdent(TColor color, AnsiString& ident) {
    return ColorIdents().ToIdent(static_cast<int32_t>(color), ident);
}

bool IdentToColor(std::string_view ident, TColor& color) {
    int64_t v;
    if (!ColorIdents().ToInt(ident, v)) return false;
    color = static_cast<TColor>(v);
    return true;
}

AnsiString ColorToString(TColor color) {
    AnsiString name;
    if (ColorToIdent(color, name)) return name;
    return "$" + IntToHex(color, 8);
}

TColor StringToColor(std::string_view text) {
    TColor c;
    if (IdentToColor(text, c)) return c;
    // Stored colours are 32-bit signed numbers, so a system colour reads as a negative one.
    return static_cast<TColor>(StrToInt(text));
}

COLORREF ColorToRGB(TColor color) {
    return IsSystemColor(color) ? GetSysColor(static_cast<int>(color & 0xFF)) : color;
}
