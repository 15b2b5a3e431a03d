#pragma once

#include <QGuiApplication>
#include <QString>
#include <gtest/gtest.h>

// Pictures of windows are taken on a real X server (the xcb platform), where a window is
// mapped, resized and laid out as on a desk; the offscreen platform never resizes a window,
// so a picture taken there may show what no desk shows. A case that takes pictures is
// listed in qv_en_pantalla(<executable> ...) of tests/CMakeLists.txt, which runs it on the
// display in DISPLAY (./test.sh starts a private Xvfb).
inline ::testing::AssertionResult EnPantallaX(const QString &captura)
{
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        return ::testing::AssertionSuccess();
    const auto *prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    return ::testing::AssertionFailure()
        << "la captura " << captura.toStdString() << " se toma en la plataforma \""
        << QGuiApplication::platformName().toStdString() << "\" y no en un servidor X: la prueba "
        << (prueba ? std::string(prueba->test_suite_name()) + '.' + prueba->name()
                   : std::string("?"))
        << " va en qv_en_pantalla(...) de tests/CMakeLists.txt";
}
