// The yardstick of the start-up benchmark: a bare Qt window showing one line of Japanese
// text, started as the program starts (Fusion style, no quit on the last window closed).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStyleFactory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("計画 or 解析 "));
    auto* label = new QLabel(QStringLiteral("直交表Ｌ１６による実験の計画と解析"), &window);
    window.setCentralWidget(label);
    window.resize(667, 417);
    window.show();
    return app.exec();
}
