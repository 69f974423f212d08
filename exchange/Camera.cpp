/*
 * Holds one camera state for the whole process: opening fills it, saving reads it and closing
 * empties it. Opening links a camera, a capture session and a sink, and each frame the sink
 * reports replaces the newest image. The camera counts as open only once such an image exists, so
 * saving works only between a successful open and the close. The JPEG routine underneath takes any
 * image, not just a frame.
 */
#include "exchange/Camera.h"

#include "platform/Paths.h"

#include <QCamera>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPainter>
#include <QSaveFile>
#include <QVideoFrame>
#include <QVideoSink>
#include <memory>

namespace {

// A camera may need a moment to connect, and a moment more for its first frame.
constexpr int kConnectTries = 12;
// Waited in each attempt, so with 12 attempts the waits alone can reach 36 seconds.
constexpr int kFirstFrameWaitMs = 3000;
constexpr int kJpegQuality = 90;

struct CameraState {
    std::unique_ptr<QCamera> camera;
    std::unique_ptr<QMediaCaptureSession> session;
    std::unique_ptr<QVideoSink> sink;
    QImage newest;
    bool open = false;
};

CameraState& State()
{
    static CameraState state;
    return state;
}

// Frames arrive through a signal, so the wait has to run the event loop itself. User input stays
// queued meanwhile, so a click cannot act on a half-open camera.
bool WaitForFrame(CameraState& s)
{
    QElapsedTimer clock;
    clock.start();
    while (s.newest.isNull() && clock.elapsed() < kFirstFrameWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    return !s.newest.isNull();
}

} // namespace

bool OpenCameraPreview(QWidget*, const QRect&)
{
    CameraState& s = State();
    if (s.open)
        return true;
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty())
        return false;
    for (int attempt = 0; attempt < kConnectTries && !s.open; ++attempt) {
        s.camera = std::make_unique<QCamera>(cameras.front());
        s.session = std::make_unique<QMediaCaptureSession>();
        s.sink = std::make_unique<QVideoSink>();
        s.newest = QImage();
        // The sink is also the context object, so the connection ends with it; the captured state
        // is static and outlives it.
        QObject::connect(s.sink.get(), &QVideoSink::videoFrameChanged, s.sink.get(),
                         [&s](const QVideoFrame& frame) { s.newest = frame.toImage(); });
        s.session->setCamera(s.camera.get());
        s.session->setVideoSink(s.sink.get());
        s.camera->start();
        if (s.camera->isActive() && s.camera->error() == QCamera::NoError && WaitForFrame(s))
            s.open = true;
        else
            CloseCameraPreview();
    }
    return s.open;
}

bool IsCameraPreviewOpen()
{
    return State().open;
}

bool SaveCameraFrame(const QString& path)
{
    CameraState& s = State();
    if (!s.open || s.newest.isNull())
        return false;
    return SaveJpegFile(s.newest, path);
}

void CloseCameraPreview()
{
    CameraState& s = State();
    // Null when nothing was opened yet, so closing twice does no harm.
    if (s.camera)
        s.camera->stop();
    // The session goes first, while the sink and the camera it refers to still exist.
    s.session.reset();
    s.sink.reset();
    s.camera.reset();
    s.newest = QImage();
    s.open = false;
}

QString UniqueSnapshotPath(const QString& folder, const QString& stamp)
{
    return JoinPath(folder, UnusedFileStem(folder, stamp) + QStringLiteral(".jpg"));
}

bool SaveJpegFile(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(kJpegQuality);
    // JPEG has no alpha: the frame on white, as it would be seen.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        // In its own scope, so painting has ended before the image is encoded.
        QPainter g(&opaque);
        g.drawImage(0, 0, image);
    }
    if (!writer.write(opaque)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
