// The floor of the client's start: a bare window of the client's first size, made as the client
// makes its windows (QApplication, Qt Quick Controls with the Material style, the same fonts),
// that says when it drew its first frame and ends. bench_startup compares the client with it.
// The fonts are loaded as in the client: a font is read only when a text is drawn in it, so the
// window draws one word in the text font and one glyph of the icon font.

#include <QApplication>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication::setFont(QFont(QStringLiteral("Roboto")));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
ApplicationWindow {
    width: 480
    height: 800
    visible: true
    font.family: "Roboto"
    Material.primary: "#009688"
    Material.accent: "#009688"
    Text { text: "Orvane"; font.family: "Roboto" }
    Text { y: 40; text: "mail"; font.family: "Material Icons"; font.pixelSize: 22 }
})");
    for (QObject *root : engine.rootObjects()) {
        auto *window = qobject_cast<QQuickWindow *>(root);
        if (!window)
            continue;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [] {
                std::fputs("first frame\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
    return app.exec();
}
