// dovrane: planning and analysis of experiments with the L16 orthogonal array.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return app.exec();
}
