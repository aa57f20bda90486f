#pragma once
// TSeSkinForm: the skinned form frame. It keeps its own copy of the skin object "Form" (or
// SkinObject; "ToolWindow" for a tool-window frame), whose skClient child gives the client area
// and whose other children are the frame: the caption with its title (the form's caption, cut with
// an ellipsis), the edges and corners that size the window, and the frame buttons. The window takes
// the copy's shape as its region.
#include "skin/SeCustomForm.h"
#include "skin/SeSkinControl.h"

class TSeSkinObject;

class TSeSkinForm : public TSeSkinControl<TSeCustomForm> {
    QUIZ_CLASS(TSeSkinForm, TSeCustomForm);

public:
    explicit TSeSkinForm(TComponent* owner);
    ~TSeSkinForm() override;
    void BeforeDestruction() override;

    void SetSkinEngine(TSeSkinEngine* value);
    void SetSkinObject(const AnsiString& value);

    // The title and client parts of the form's copy of its skin object; null unskinned.
    TSeSkinObject* TitleObject() const { return title_; }
    TSeSkinObject* ClientObject() const { return client_; }
    TSeSkinObject* HotObject() const { return hot_; }

    TRect FrameInsets() const override;
    se::TSeFrameZone ZoneAt(TPoint p) override;
    bool HookMessage(TMessage& message) override;

    LRESULT SkinObjectMessage(UINT msg, TSeSkinObject* object) override;
    void SkinProcessMessages() override;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void DrawFrame(HDC dc, int width, int height) override;
    void DrawClientBackground(HDC dc, int width, int height) override;
    void LayoutFrame(int width, int height) override;
    void FrameMouseDown(TPoint p, bool dbl, bool right) override;
    void FrameMouseMove(TPoint p) override;
    void FrameMouseUp(TPoint p, bool right) override;
    void HoverCheck() override;
    void FrameStateChanged() override;

private:
    void bind();
    void unbind();
    void setHot(TSeSkinObject* object);
    TSeSkinObject* objectAt(TPoint p) const;
    // Puts every control a link object of the skin names into the object's rectangle.
    void moveLinkedControls(TSeSkinObject* object);

    TSeSkinObject* title_ = nullptr;
    TSeSkinObject* client_ = nullptr;
    TSeSkinObject* hot_ = nullptr;
    TSeSkinObject* pressed_ = nullptr;
    TRect insets_;
    bool painting_ = false;
};
