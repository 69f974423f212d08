/*
 * Plays a page change as a run of timed frames. The shorter PlayTransition looks up the effect's
 * delay and step; the longer one checks the input, settles which old picture to use and hands a
 * Frames object to one effect function. The effect copies blocks through it to the target and ends
 * each frame with End. Scans, slides, blinds and grids close with Final, which puts up the whole
 * new page; the fade, raindrops and rectangle spread do not.
 */
#include "board/PageTransition.h"

#include <QPainter>

namespace {

// Blocks copied and frames ended for one effect: the window is the new page's rectangle.
class Frames {
public:
    // Only references are kept, so both pictures and the target must outlive this object.
    Frames(const QImage& oldPage, const QImage& newPage, ITransitionTarget& target, int32_t delay)
        : oldPage(oldPage), newPage(newPage), target(target), delay(delay), w(newPage.width()), h(newPage.height())
    {
    }
    void New(int x, int y, int bw, int bh, int tx, int ty) { Copy(newPage, x, y, bw, bh, tx, ty); }
    void Old(int x, int y, int bw, int bh, int tx, int ty) { Copy(oldPage, x, y, bw, bh, tx, ty); }
    void End() { target.EndFrame(delay); }
    // The whole new page, shown: what the loops' bounds left out is filled here.
    void Final()
    {
        New(0, 0, w, h, 0, 0);
        target.EndFrame(0);
    }

    const QImage& oldPage;
    const QImage& newPage;
    ITransitionTarget& target;
    const int32_t delay;
    const int w, h;

private:
    void Copy(const QImage& source, int x, int y, int bw, int bh, int tx, int ty)
    {
        // The effects' loops start at 0 and so ask for empty blocks; these are skipped, but their
        // frame still ends and waits.
        if (bw > 0 && bh > 0)
            target.CopyBlock(source, QRect(x, y, bw, bh), QPoint(tx, ty));
    }
};

void HorizontalScan(Frames& f, int s)
{
    // With h = 105 and s = 10, k runs from 0 to 90 in ten frames; rows 90 to 104 first appear in
    // Final.
    for (int k = 0; k <= f.h - s; k += s) {
        f.New(0, 0, f.w, k, 0, 0);
        f.End();
    }
    f.Final();
}

void VerticalScan(Frames& f, int s)
{
    for (int k = 0; k <= f.w - s; k += s) {
        f.New(0, 0, k, f.h, 0, 0);
        f.End();
    }
    f.Final();
}

void MoveDown(Frames& f, int s)
{
    for (int k = 0; k <= f.h - s; k += s) {
        // With h = 100 and k = 30, new rows 70-99 go to 0-29 and old rows 0-69 go to 30-99. The
        // two blocks together fill the window, so nothing of the previous frame remains.
        f.New(0, f.h - k, f.w, k, 0, 0);
        f.Old(0, 0, f.w, f.h - k, 0, k);
        f.End();
    }
    f.Final();
}

void MoveRight(Frames& f, int s)
{
    for (int k = 0; k <= f.w - s; k += s) {
        f.New(f.w - k, 0, k, f.h, 0, 0);
        f.Old(0, 0, f.w - k, f.h, k, 0);
        f.End();
    }
    f.Final();
}

void MoveLeft(Frames& f, int s)
{
    for (int k = 0; k <= f.w - s; k += s) {
        // With w = 100 and k = 30, new columns 0-29 land at 70 and old columns 30-99 at 0.
        f.New(0, 0, k, f.h, f.w - k, 0);
        f.Old(k, 0, f.w - k, f.h, 0, 0);
        f.End();
    }
    f.Final();
}

void MoveUp(Frames& f, int s)
{
    for (int k = 0; k <= f.h - s; k += s) {
        f.New(0, 0, f.w, k, 0, f.h - k);
        f.Old(0, k, f.w, f.h - k, 0, 0);
        f.End();
    }
    f.Final();
}

// The old page first, then the new one, opening from every band start.
void HorizontalBlinds(Frames& f, int s)
{
    for (int phase = 0; phase < 2; ++phase) {
        for (int i = 0; i < s; ++i) {
            // With h = 100 and s = 20, bands start at 0, 20, 40 and 60, and i stops at 19. The
            // band at 80 and the last row of each other band are left to Final. The two phases
            // take 2 * s = 40 frames.
            for (int y = 0; y < f.h - s; y += s) {
                if (phase == 0)
                    f.Old(0, y, f.w, i, 0, y);
                else
                    f.New(0, y, f.w, i, 0, y);
            }
            f.End();
        }
    }
    f.Final();
}

void VerticalBlinds(Frames& f, int s)
{
    for (int phase = 0; phase < 2; ++phase) {
        for (int i = 0; i < s; ++i) {
            for (int x = 0; x < f.w - s; x += s) {
                if (phase == 0)
                    f.Old(x, 0, i, f.h, x, 0);
                else
                    f.New(x, 0, i, f.h, x, 0);
            }
            f.End();
        }
    }
    f.Final();
}

// Even bands slide in from the left, odd ones from the right.
void HorizontalGrid(Frames& f, int s)
{
    for (int k = 0; k < f.w - s; k += s) {
        // The right-hand k columns of the band enter at the left edge, so the band moves as one
        // piece. With h = 200 and s = 20, even bands start at 0, 40, 80 and 120, odd ones at 20,
        // 60 and 100; rows from 140 down wait for Final.
        for (int y = 0; y < f.h - 3 * s; y += 2 * s)
            f.New(f.w - k, y, k, s, 0, y);
        for (int y = s; y < f.h - 3 * s; y += 2 * s)
            f.New(0, y, k, s, f.w - k, y);
        f.End();
    }
    f.Final();
}

// Even columns slide down, odd ones up.
void VerticalGrid(Frames& f, int s)
{
    for (int k = 0; k < f.h - s; k += s) {
        for (int x = 0; x < f.w - 3 * s; x += 2 * s)
            f.New(x, f.h - k, s, k, x, 0);
        for (int x = s; x < f.w - 3 * s; x += 2 * s)
            f.New(x, 0, s, k, x, f.h - k);
        f.End();
    }
    f.Final();
}

// The new page over the old one at growing alpha; the redraw after it shows the page whole.
void Fade(Frames& f, int s)
{
    // Converted once before the loop, so that no frame has to convert the pages again.
    const QImage oldImage = f.oldPage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage newImage = f.newPage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage work(f.w, f.h, QImage::Format_ARGB32_Premultiplied);
    // With s = 10 the last a is 240, so the final frame still has the new page at about 94%
    // opacity.
    for (int a = 0; a <= 255 - s; a += s) {
        work.fill(Qt::transparent);
        {
            // The inner block ends this painter before the target reads the work picture.
            QPainter g(&work);
            g.drawImage(0, 0, oldImage);
            g.setOpacity(a / 255.0);
            g.drawImage(0, 0, newImage);
        }
        f.target.CopyBlock(work, work.rect(), QPoint(0, 0));
        f.End();
    }
}

// Each band of the new page is smeared down from the top edge to its place, lower bands first.
void Raindrops(Frames& f, int s)
{
    for (int k = 0; k <= f.h + s; k += s) {
        const int band = f.h + s - k;
        // With h = 100 and s = 5, the frames for k = 0 and 5 copy nothing; k = 10 gives the first
        // band, rows 95-99.
        if (band < f.h) {
            // The last copy, at y = band, lands in the band's own place; the smear above it is
            // overwritten by the later, higher bands.
            for (int y = 0; y <= band; ++y)
                f.New(0, band, f.w, s, 0, y);
        }
        f.End();
    }
}

// A centred rectangle of the new page grows to the edges.
void RectSpread(Frames& f, int s)
{
    // Height gained per side for each s of width, in the page's proportions and rounded down: 1920
    // by 1080 with s = 10 gives 5.
    const int e = f.w > 0 ? f.h * s / f.w : 0;
    const int cx = f.w / 2, cy = f.h / 2;
    int hw = 0, hh = 0;
    for (int k = 0; k < cx; k += s) {
        hw += s;
        hh += e;
        // Source and destination positions are equal, so the picture stands still while more of it
        // is uncovered.
        f.New(cx - hw, cy - hh, 2 * hw, 2 * hh, cx - hw, cy - hh);
        f.End();
    }
}

} // namespace

bool IsPlayedTransition(int32_t effect)
{
    return effect > kTransitionNone && effect < kTransitionCount;
}

void PlayTransition(int32_t effect, const QImage& oldPage, const QImage& newPage, ITransitionTarget& target)
{
    // Must come before the table lookup, which an unknown number would index out of range.
    if (!IsPlayedTransition(effect))
        return;
    const TransitionEffect& e = kTransitionEffects[effect];
    PlayTransition(effect, oldPage, newPage, target, e.delay, e.step);
}

void PlayTransition(int32_t effect, const QImage& oldPage, const QImage& newPage, ITransitionTarget& target,
                    int32_t delay, int32_t step)
{
    // A step of 0 would never end; the pictures must match for the old one to be used.
    if (!IsPlayedTransition(effect) || step <= 0 || newPage.isNull())
        return;
    const bool oldUsable = oldPage.size() == newPage.size();
    // Declared at this level because Frames refers to it until the effect ends. It stays null for
    // an effect that never copies the old page.
    QImage blank;
    if (!oldUsable && kTransitionEffects[effect].usesOld) {
        blank = QImage(newPage.size(), QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
    }
    Frames f(oldUsable ? oldPage : blank, newPage, target, delay);
    switch (effect) {
    case kTransitionHorizontalScan: HorizontalScan(f, step); break;
    case kTransitionVerticalScan: VerticalScan(f, step); break;
    case kTransitionMoveDown: MoveDown(f, step); break;
    case kTransitionMoveRight: MoveRight(f, step); break;
    case kTransitionMoveLeft: MoveLeft(f, step); break;
    case kTransitionMoveUp: MoveUp(f, step); break;
    case kTransitionHorizontalBlinds: HorizontalBlinds(f, step); break;
    case kTransitionVerticalBlinds: VerticalBlinds(f, step); break;
    case kTransitionHorizontalGrid: HorizontalGrid(f, step); break;
    case kTransitionVerticalGrid: VerticalGrid(f, step); break;
    case kTransitionFade: Fade(f, step); break;
    case kTransitionRaindrops: Raindrops(f, step); break;
    case kTransitionRectSpread: RectSpread(f, step); break;
    default: break;
    }
}
