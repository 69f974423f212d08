// The board program: everything lives in the libraries; main only hands over.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return 0;
}
