#pragma once
// Window animation effects: a skinned window's finished image faded, wiped or slid onto the
// screen over what lies behind it, within a set time.
//
// Every effect is a procedure registered under a display name in the global EffectList, one of
// three kinds:
//   0 mask        fills a W x H opacity mask for a progress P (0..100); the mask is scaled by the
//                 resolution, tiled, and sets the window image's alpha over the background;
//   1 offset map  names, per cell, the window cell shown there and its opacity (slides);
//   2 direct      draws the window onto the work image itself (slide, push).
// The display name is the kind's prefix ("[ FADE ] - ", "[ SLIDE ] - ", "[ MANUAL ] - ") and the
// effect's name. Two names are not in the list but are offered beside it in EffectNames: the
// random choice and the bitmap wipe, which takes its map from the settings' Bitmap.
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Component.h"
#include "framework/EnumInfo.h"
#include "framework/Exceptions.h"
#include "framework/Strings.h"

class TCanvas;
class TseBitmap;
class TseAnimationRec;

QUIZ_ENUM(TseRotation, krNone, krRotate90, krRotate180, krRotate270);

QUIZ_DECLARE_EXCEPTION(EProcItemError, Exception);

inline constexpr const char* kRandomEffectName = "[ RANDOM ] - Random selection";
inline constexpr const char* kBitmapEffectName = "[ BITMAP ] - Bitmap Animation";

// The effect kinds.
inline constexpr int ekMask = 0;
inline constexpr int ekOffsetMap = 1;
inline constexpr int ekDirect = 2;

// One cell of an offset map, 6 bytes as the effects write them: the opacity in the low byte of
// the first 32-bit value, whose high 16 bits hold the source column, then the source row. Both
// are in cells and may lie outside the map (nothing is shown there).
#pragma pack(push, 1)
struct TseOffsetCell {
    uint32_t AlphaColumn;
    uint16_t RowBits;

    uint8_t Alpha() const { return static_cast<uint8_t>(AlphaColumn); }
    int Column() const { return static_cast<int16_t>(AlphaColumn >> 16); }
    int Row() const { return static_cast<int16_t>(RowBits); }
    void Set(uint8_t alpha, int column, int row) {
        AlphaColumn = alpha | (static_cast<uint32_t>(static_cast<uint16_t>(column)) << 16);
        RowBits = static_cast<uint16_t>(row);
    }
};
#pragma pack(pop)
static_assert(sizeof(TseOffsetCell) == 6);

// Mask is W x H bytes, rows top first, cleared to 0 before the call.
using TseMaskProc = void (*)(uint8_t* Mask, int W, int H, int P);
// Map is W x H cells, cleared to 0 before the call.
using TseOffsetProc = void (*)(TseOffsetCell* Map, int W, int H, int P);
// Draws the window onto the work image, which holds the background.
using TseDirectProc = void (*)(TseBitmap& Work, const TseBitmap& Window, const TseAnimationRec& Settings, int P);
using TseEffectProc = std::variant<std::monostate, TseMaskProc, TseOffsetProc, TseDirectProc>;

class TseProcItem {
public:
    int Kind = ekMask;
    TseEffectProc Proc;
    AnsiString Name;  // the display name, with its kind's prefix
};

class TseProcList {
public:
    TseProcList() = default;
    TseProcList(const TseProcList&) = delete;
    TseProcList& operator=(const TseProcList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // EListError outside 0 .. Count-1.
    TseProcItem* Items(int index) const;
    TseProcItem* Add(std::unique_ptr<TseProcItem> item);
    void Clear() { items_.clear(); }
    // The item whose procedure is this one, or null.
    TseProcItem* FindProc(const TseEffectProc& proc) const;

private:
    std::vector<std::unique_ptr<TseProcItem>> items_;
};

// Created by the first registration, freed when the program ends. EffectNames holds the random
// choice, the bitmap wipe and then every item's display name in registration order.
extern TseProcList* EffectList;
extern TStringList* EffectNames;

// The display name for an effect of this kind ("[ FADE ] - Fade").
AnsiString EffectDisplayName(int Kind, const AnsiString& Name);
// Appends an item (and its name to EffectNames). EProcItemError "Effect procedute %s already
// exists in list" when the procedure is registered already, and EProcItemError too when the
// procedure does not suit the kind.
void RegisterEffect(const AnsiString& Name, int Kind, TseEffectProc Proc);
// The item whose display name is Name ignoring case, else the first whose name without its
// kind's prefix is Name ignoring case; null when there is none.
TseProcItem* FindEffect(const AnsiString& Name);

// The settings of one window animation, as a skinned form's options keep them.
class TseAnimationRec : public TComponent {
    QUIZ_CLASS(TseAnimationRec, TComponent);

public:
    explicit TseAnimationRec(TComponent* owner = nullptr);
    ~TseAnimationRec() override;
    void Assign(TPersistent* source) override;

    // The wipe map of the bitmap effect; setting it copies the picture.
    TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(TBitmap* value);
    const AnsiString& Effect() const { return effect_; }
    void SetEffect(const AnsiString& value) { effect_ = value; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // 1..10: mask cells of Resolution x Resolution pixels.
    int Resolution() const { return resolution_; }
    void SetResolution(int value);
    TseRotation Rotation() const { return rotation_; }
    void SetRotation(TseRotation value) { rotation_ = value; }
    // 1..20: the mask repeated TileCount x TileCount times over the window.
    int TileCount() const { return tileCount_; }
    void SetTileCount(int value);
    // 50..9000 milliseconds.
    int Time() const { return time_; }
    void SetTime(int value);

private:
    bool EffectStored() const;

    TOwned<TBitmap> bitmap_;
    AnsiString effect_ = kRandomEffectName;
    bool enabled_ = false;
    int resolution_ = 1;
    TseRotation rotation_ = krNone;
    int tileCount_ = 1;
    int time_ = 400;
};

// A stopwatch on the performance counter (timeGetTime where the counter is missing). The cost of
// one counter read, measured at creation, is taken off every reading, but never more than half
// of it.
class TseTimer {
public:
    TseTimer();
    void Mark();
    // Seconds since the mark: (counter now - mark - read cost) / frequency, at least half the time read.
    float Elapsed() const;

private:
    int64_t now() const;
    int64_t frequency_ = 1000;
    int64_t readCost_ = 0;
    int64_t mark_ = 0;
    bool counter_ = true;
};

// The effect a play of these settings uses: Settings' Effect, or for the random choice the display
// name of an item of EffectList drawn uniformly with the shared generator (empty when the list is).
AnsiString ChooseEffectName(const TseAnimationRec& Settings);

// Plays Settings' effect at (X, Y) of ScreenCanvas: WindowImage is the window as it will look
// (key pixels outside its shape), BackgroundImage what the screen shows there now. Frames are
// composed on a work image and copied to the canvas until Settings' Time has passed; the last
// shows the window itself over the background. Nothing happens when an image is empty or the
// effect is not registered. A canvas on a window's context shows every frame as it is copied.
void PlayAnimation(TCanvas* ScreenCanvas, int X, int Y, const TseAnimationRec* Settings, TseBitmap* WindowImage,
                   TseBitmap* BackgroundImage);
