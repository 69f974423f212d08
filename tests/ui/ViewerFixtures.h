#pragma once
// Short media files and PDF documents the viewer tests make for themselves: sounds and videos
// by gst-launch-1.0 (scripts/install-deps installs it with the decoders), documents by
// QPdfWriter.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the pipeline with a file sink at path; true when the file was written.
inline bool MakeMediaFile(const QString& path, const QString& pipeline)
{
    QProcess gst;
    QStringList arguments = {QStringLiteral("-q")};
    arguments += pipeline.split(u' ', Qt::SkipEmptyParts);
    arguments << QStringLiteral("!") << QStringLiteral("filesink") << QStringLiteral("location=") + path;
    gst.start(QStringLiteral("gst-launch-1.0"), arguments);
    return gst.waitForFinished(30000) && gst.exitCode() == 0 && QFileInfo(path).size() > 0;
}

// A quarter of a second of a tone.
inline const char* kShortWavPipeline = "audiotestsrc num-buffers=11 ! wavenc";
// Twenty frames of the test picture, at 20 frames a second: one second.
inline const char* kShortVideoPipeline =
    "videotestsrc num-buffers=20 ! video/x-raw,width=160,height=120,framerate=20/1 ! jpegenc ! avimux";

// A PDF of pages, each page filled with its colour over a white margin.
inline bool MakePdf(const QString& path, const QList<QColor>& pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setResolution(72);
    QPainter g(&writer);
    if (!g.isActive())
        return false;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        const QRect page(QPoint(0, 0), writer.pageLayout().paintRectPixels(72).size());
        g.fillRect(page.adjusted(20, 20, -20, -20), pages[i]);
    }
    return g.end();
}
