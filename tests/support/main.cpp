/*
 * Runs all the tests inside one themed QApplication.
 */
#include "forms/theme.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    // QApplication reads this when it is constructed, so it must be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    velkor::theme::apply(application);
    return RUN_ALL_TESTS();
}
