// Page transitions: the copying of every frame of an effect into a 1024 x 768 window picture,
// without the waits. Each frame has 10 ms before the next; what the copies take is on top.
#include "board/PageTransition.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class PictureTarget : public ITransitionTarget {
public:
    PictureTarget() : window(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied) { window.fill(Qt::white); }
    void CopyBlock(const QImage& source, const QRect& from, const QPoint& to) override
    {
        QPainter g(&window);
        g.setCompositionMode(QPainter::CompositionMode_Source);
        g.drawImage(to, source, from);
    }
    void EndFrame(int32_t) override { ++frames; }
    QImage window;
    int64_t frames = 0;
};

QImage Page(QRgb color)
{
    QImage page(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    page.fill(color);
    return page;
}

// Items: frames.
void BM_TransitionFrames(benchmark::State& state)
{
    const int32_t effect = int32_t(state.range(0));
    const QImage oldPage = Page(0xFF2040A0), newPage = Page(0xFFF0F0F0);
    PictureTarget target;
    for (auto _ : state) {
        PlayTransition(effect, oldPage, newPage, target, 0, kTransitionEffects[effect].step);
        benchmark::DoNotOptimize(target.window.constBits());
    }
    state.SetItemsProcessed(target.frames);
}
BENCHMARK(BM_TransitionFrames)->DenseRange(1, 13)->Unit(benchmark::kMillisecond);

} // namespace
