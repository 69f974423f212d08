#pragma once
// The webcam for the board's snapshot: opened for the moment of a picture, its newest frame
// saved as a JPEG file, closed again. Without a camera the open fails and the board says so.
// Interface thread only.

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// True once the first camera delivers frames (at once when already open). The frames are
// not shown: the board keeps the camera only for the moment of a snapshot.
bool OpenCameraPreview(QWidget* parent, const QRect& rect);
bool IsCameraPreviewOpen();
// The newest frame as a JPEG file (written whole, then renamed); false when closed or when
// no frame came.
bool SaveCameraFrame(const QString& path);
void CloseCameraPreview();

// folder/stamp.jpg, or folder/stamp-2.jpg, -3 ... when that name is taken.
QString UniqueSnapshotPath(const QString& folder, const QString& stamp);
// The picture as a real JPEG file, written whole; false when it could not be.
bool SaveJpegFile(const QImage& image, const QString& path);
