// Run-time class information: ancestry, message dispatch to the nearest handler, published
// methods found by name, classes created by name.
#include <gtest/gtest.h>

#include "framework/ClassBuilder.h"
#include "framework/Component.h"

namespace {

constexpr UINT kPaint = 15, kPrint = 0x317, kNcPaint = 0x85, kOther = 0x400;

class TBaseWidget : public TComponent {
    QUIZ_CLASS(TBaseWidget, TComponent);

public:
    using TComponent::TComponent;
    std::vector<std::string> log;
    void DefaultHandler(TMessage& m) override { log.push_back("default " + std::to_string(m.Msg)); }

protected:
    void WMPaint(TMessage& m) {
        log.push_back("base paint");
        m.Result = 1;
    }
    void WMNcPaint(TMessage& m) {
        log.push_back("base ncpaint");
        InheritedMessage(m);
    }
};

class TMidWidget : public TBaseWidget {
    QUIZ_CLASS(TMidWidget, TBaseWidget);

public:
    using TBaseWidget::TBaseWidget;

private:
    void WMPaint(TMessage& m) {
        log.push_back("mid paint");
        InheritedMessage(m);
        m.Result += 10;
    }
    void WMPrint(TMessage& m) { log.push_back("mid print"); }
    TClass FCGetExtraDataClass() { return &TComponent::StaticClass(); }
    void FCSetExtraData(TObject* data) { extra = data; }

public:
    TObject* extra = nullptr;
};

// Adds nothing: everything comes from its ancestors.
class TLeafWidget : public TMidWidget {
    QUIZ_CLASS(TLeafWidget, TMidWidget);

public:
    using TMidWidget::TMidWidget;
    int Twice(int x) const { return 2 * x; }
};

// Cannot be created from its class record.
class TAbstractWidget : public TComponent {
    QUIZ_CLASS(TAbstractWidget, TComponent);

public:
    using TComponent::TComponent;
    virtual void Paint() = 0;
};

QUIZ_CLASS_INFO(TBaseWidget) {
    c.message(kPaint, &TBaseWidget::WMPaint);
    c.message(kNcPaint, &TBaseWidget::WMNcPaint);
}
QUIZ_CLASS_INFO(TMidWidget) {
    c.message(kPaint, &TMidWidget::WMPaint);
    c.message(kPrint, &TMidWidget::WMPrint);
    c.method("FCGetExtraDataClass", &TMidWidget::FCGetExtraDataClass);
    c.method("FCSetExtraData", &TMidWidget::FCSetExtraData);
}
QUIZ_CLASS_INFO(TLeafWidget) {
    c.method("Twice", &TLeafWidget::Twice);
}
QUIZ_CLASS_INFO(TAbstractWidget) {}

TEST(ClassInfoTest, NamesAndAncestry) {
    TLeafWidget leaf;
    EXPECT_EQ(leaf.ClassName(), "TLeafWidget");
    EXPECT_EQ(leaf.ClassParent(), &TMidWidget::StaticClass());
    EXPECT_EQ(leaf.ClassType()->Parent->Parent, &TBaseWidget::StaticClass());
    EXPECT_TRUE(leaf.InheritsFrom(&TComponent::StaticClass()));
    EXPECT_TRUE(leaf.InheritsFrom(&TObject::StaticClass()));
    EXPECT_FALSE(TMidWidget::StaticClass().InheritsFrom(&TLeafWidget::StaticClass()));
    EXPECT_TRUE(Is<TBaseWidget>(&leaf));
    EXPECT_FALSE(Is<TLeafWidget>(static_cast<TObject*>(nullptr)));
    TComponent plain;
    EXPECT_FALSE(Is<TBaseWidget>(&plain));
    EXPECT_THROW(As<TBaseWidget>(&plain), EInvalidCast);
    EXPECT_EQ(As<TBaseWidget>(&leaf), &leaf);
    // The root is its own record, without a parent.
    EXPECT_EQ(TObject::StaticClass().Parent, nullptr);
    EXPECT_EQ(TComponent::StaticClass().Parent, &TPersistent::StaticClass());
}

TEST(ClassInfoTest, DispatchGoesToTheNearestHandlerThenDefaultHandler) {
    TLeafWidget w;
    TMessage paint{kPaint};
    w.Dispatch(paint);
    EXPECT_EQ(w.log, (std::vector<std::string>{"mid paint", "base paint"}));
    EXPECT_EQ(paint.Result, 11);

    w.log.clear();
    TMessage nc{kNcPaint};
    w.Dispatch(nc);  // handled by the base, which passes it on: no ancestor has one, so the default
    EXPECT_EQ(w.log, (std::vector<std::string>{"base ncpaint", "default 133"}));

    w.log.clear();
    TMessage other{kOther};
    w.Dispatch(other);
    EXPECT_EQ(w.log, (std::vector<std::string>{"default 1024"}));

    // The base class alone knows only its own handlers.
    TBaseWidget b;
    TMessage print{kPrint};
    b.Dispatch(print);
    EXPECT_EQ(b.log, (std::vector<std::string>{"default 791"}));
}

TEST(ClassInfoTest, WhichClassHandlesAMessage) {
    // The capture engine decides how to paint a control from these answers.
    const TClassInfo& leaf = TLeafWidget::StaticClass();
    EXPECT_EQ(leaf.MessageHandlerClass(kPrint), &TMidWidget::StaticClass());
    EXPECT_EQ(leaf.MessageHandlerClass(kNcPaint), &TBaseWidget::StaticClass());
    EXPECT_EQ(leaf.MessageHandlerClass(kPaint), &TMidWidget::StaticClass());
    EXPECT_EQ(leaf.MessageHandlerClass(kOther), nullptr);
    EXPECT_EQ(TBaseWidget::StaticClass().MessageHandlerClass(kPrint), nullptr);
    EXPECT_TRUE(leaf.MessageHandlerClass(kPrint)->InheritsFrom(leaf.MessageHandlerClass(kNcPaint)));
}

TEST(ClassInfoTest, PublishedMethodsByName) {
    TLeafWidget w;
    // Found in an ancestor's table, ignoring case.
    TMethod get = w.MethodAddress("fcgetextradataclass");
    ASSERT_TRUE(get);
    EXPECT_EQ(get.Data, &w);
    EXPECT_EQ(get.Code->Name, "FCGetExtraDataClass");
    EXPECT_EQ(get.Code->Declarer, &TMidWidget::StaticClass());
    EXPECT_EQ(TEvent<TClass()>::FromMethod(get)(), &TComponent::StaticClass());

    TComponent data;
    TEvent<void(TObject*)>::FromMethod(w.MethodAddress("FCSetExtraData"))(&data);
    EXPECT_EQ(w.extra, &data);
    EXPECT_EQ(TEvent<int(int)>::FromMethod(w.MethodAddress("Twice"))(21), 42);

    EXPECT_FALSE(w.MethodAddress("NoSuchMethod"));
    TMidWidget mid;
    EXPECT_FALSE(mid.MethodAddress("Twice"));
    // Calling through the wrong signature is refused, not attempted.
    EXPECT_THROW(TEvent<void()>::FromMethod(w.MethodAddress("Twice")), EPropertyError);
    // An unassigned method gives an unassigned event.
    EXPECT_FALSE(TNotifyEvent::FromMethod(TMethod{}));
}

TEST(ClassInfoTest, RegisteredClassesAreCreatedByName) {
    RegisterClasses({&TLeafWidget::StaticClass(), &TMidWidget::StaticClass(), &TAbstractWidget::StaticClass()});
    RegisterClass(&TLeafWidget::StaticClass());  // again: no harm
    EXPECT_EQ(GetClass("tleafwidget"), &TLeafWidget::StaticClass());
    EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
    try {
        FindClass("TNoSuchClass");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNoSuchClass not found");
    }

    TComponent owner;
    TObject* made = FindClass("TLeafWidget")->Create(&owner);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassType(), &TLeafWidget::StaticClass());
    EXPECT_EQ(static_cast<TComponent*>(made)->Owner(), &owner);
    EXPECT_EQ(owner.ComponentCount(), 1);

    EXPECT_FALSE(TAbstractWidget::StaticClass().CanCreate());
    EXPECT_THROW(TAbstractWidget::StaticClass().Create(&owner), EInvalidOperation);
    UnRegisterClass(&TAbstractWidget::StaticClass());
    EXPECT_EQ(GetClass("TAbstractWidget"), nullptr);
}

TEST(EventTest, FiresOnlyWhenAssigned) {
    TNotifyEvent e;
    EXPECT_FALSE(e);
    int calls = 0;
    TObject* seen = nullptr;
    e = [&](TObject* sender) {
        ++calls;
        seen = sender;
    };
    TComponent sender;
    if (e) e(&sender);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &sender);
    e = nullptr;
    EXPECT_FALSE(e);

    // An object-and-method pair.
    TLeafWidget w;
    TEvent<int(int)> twice(&w, &TLeafWidget::Twice);
    EXPECT_EQ(twice(4), 8);
}

}  // namespace
