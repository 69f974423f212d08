// Every test program runs with a QApplication alive on the offscreen platform, with the
// program folder pointed at the build's copy of resources/ and the shipped font aliases; those
// above platform with the program's object kinds installed.
#include "tests/TestSupport.h"
#ifdef VANTORA_TEST_KINDS
#include "subjects/SubjectKinds.h"
#endif

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
#ifdef VANTORA_TEST_KINDS
    // Every test program that reads documents has every kind the program has.
    InstallKinds();
#endif
    PrepareTestEnvironment();
    QApplication app(argc, argv);
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
