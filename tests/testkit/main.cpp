#include <QApplication>
#include <gtest/gtest.h>

// Every test binary owns one QApplication so that window tests and plain tests
// can live side by side; the offscreen platform keeps them off the screen.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
