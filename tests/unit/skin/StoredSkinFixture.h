#pragma once
// A control test with an engine holding the stored skin, freed before the screen goes.
#include "skin/SeSkinEngine.h"
#include "tools/mkskin/StoredSkin.h"
#include "unit/framework/ControlFixture.h"

namespace skintest {

class StoredSkinTest : public fwtest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        engine.reset(new TSeSkinEngine());
        LoadStoredSkin(*engine);
    }
    void TearDown() override {
        engine.reset();
        ControlTest::TearDown();
    }

    TOwned<TSeSkinEngine> engine;
};

}  // namespace skintest
