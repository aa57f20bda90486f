// Drawing the stored skin's "Form" object at the main window's size (800 x 600): the whole frame
// as the skinned form paints it (caption pieces, title text, frame buttons, borders and the client
// fill) into a 32-bit bitmap, and the same frame without its client fill, which is what a paint
// of the non-client area costs. Loading the stored skin from its embedded property form is
// measured beside it.
#include <benchmark/benchmark.h>

#include "framework/MemoryStream.h"
#include "skin/SeBitmap.h"
#include "skin/SeSkinObject.h"
#include "skin/SeSkinSource.h"
#include "tools/mkskin/SteelSkin.h"

namespace {

TSeSkinSource& steel() {
    static TSeSkinSource* source = [] {
        auto* s = new TSeSkinSource();
        TMemoryStream m;
        const auto data = SteelSkinProperty();
        m.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
        m.SetPosition(0);
        LoadSkinProperty(m, *s);
        return s;
    }();
    return *source;
}

TOwned<TSeSkinObject> formAt800x600(bool active) {
    TOwned<TSeSkinObject> form(TSeSkinObject::CloneObject(steel().GetFormObject(), nullptr));
    form->SetBounds({0, 0, 800, 600});
    form->SetActive(active);
    if (TSeSkinObject* title = form->FindObjectByKind(se::skTitle)) title->SetText(u"Квизарий");
    return form;
}

void BM_LoadStoredSkin(benchmark::State& state) {
    const auto data = SteelSkinProperty();
    for (auto _ : state) {
        TMemoryStream m;
        m.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
        m.SetPosition(0);
        TSeSkinSource s;
        LoadSkinProperty(m, s);
        benchmark::DoNotOptimize(s.Count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_LoadStoredSkin)->Unit(benchmark::kMillisecond);

void BM_DrawFormObject800x600(benchmark::State& state) {
    auto form = formAt800x600(state.range(0) != 0);
    TseBitmap target;
    target.SetSize(800, 600);
    for (auto _ : state) {
        form->Draw(target.DC());
        benchmark::DoNotOptimize(target.Bits()[0]);
    }
    state.SetItemsProcessed(state.iterations() * 800 * 600);
    state.SetLabel(state.range(0) ? "active" : "inactive");
}
BENCHMARK(BM_DrawFormObject800x600)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_DrawFormFrameOnly800x600(benchmark::State& state) {
    auto form = formAt800x600(true);
    // The client object is painted by the controls that cover it.
    form->FindObjectByKind(se::skClient)->SetVisible(false);
    TseBitmap target;
    target.SetSize(800, 600);
    for (auto _ : state) {
        form->Draw(target.DC());
        benchmark::DoNotOptimize(target.Bits()[0]);
    }
}
BENCHMARK(BM_DrawFormFrameOnly800x600)->Unit(benchmark::kMicrosecond);

void BM_FormRegion800x600(benchmark::State& state) {
    auto form = formAt800x600(true);
    for (auto _ : state) {
        HRGN r = form->GetRegion();
        benchmark::DoNotOptimize(r);
        DeleteObject(r);
    }
}
BENCHMARK(BM_FormRegion800x600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
