/*
 * Prepares the object kinds, an offscreen Qt application and a temporary folder for the fuzz
 * targets, and gives them an aborting check and a choice of document version.
 */
#include "fuzz/FuzzSupport.h"

#include "board/BoardDocument.h"
#include "platform/Paths.h"
#include "subjects/SubjectKinds.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

void PrepareFuzzing(int* argc, char*** argv)
{
    InstallKinds();
    // Must precede the application, which picks its platform plugin when it is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(*argc, *argv));
    static QTemporaryDir temp;
    SetTempFolderForTests(temp.path());
}

void Check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

int32_t VersionFromByte(uint8_t b)
{
    return kBoardDocumentVersions[b % std::size(kBoardDocumentVersions)];
}
