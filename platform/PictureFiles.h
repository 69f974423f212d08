#pragma once
// Picture files for picture objects: decoded with a ceiling on the pixels a file may make
// the board allocate, and Windows metafiles (EMF, WMF), which the image readers cannot
// decode, turned into PNG by LibreOffice running headless when it is installed.

#include <QImage>
#include <QString>

// Why a picture file gave no image.
enum class PictureProblem {
    None,
    NotAPicture,      // missing, unreadable, or not a picture kind the board opens
    TooLarge,         // its pixels would pass kMaxPicturePixels
    NoConverter,      // a metafile, and no LibreOffice to convert it
    ConversionFailed, // the converter ran but gave no picture in time
};

struct LoadedPicture {
    QImage image;
    PictureProblem problem = PictureProblem::None;
};

// 64 million pixels (256 MB at 4 bytes each): far above any photo a lesson uses, far below
// what a forged header may claim.
constexpr qint64 kMaxPicturePixels = 64LL * 1000 * 1000;
// How long the converter may take for one metafile.
constexpr int kMetafileConversionMs = 60 * 1000;

// A metafile by its first bytes (EMF header, placeable or plain WMF header).
bool IsMetafile(const QString& path);
// A metafile whose conversion takes longer than conversionMs is given up (the converter
// is stopped).
LoadedPicture LoadPictureFile(const QString& path, int conversionMs = kMetafileConversionMs);
// The converter's program (soffice or libreoffice on PATH); empty when none is installed.
QString FindMetafileConverter();
