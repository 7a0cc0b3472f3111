#pragma once

#include "tests/support/VaroxFixture.h"

#include <QGuiApplication>

// The programs run right to left as a whole (their application's layout direction), and so do the tests
// of how their controls look.
class RightToLeftTest : public VaroxTest {
protected:
    void SetUp() override
    {
        VaroxTest::SetUp();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void TearDown() override
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        VaroxTest::TearDown();
    }
};
