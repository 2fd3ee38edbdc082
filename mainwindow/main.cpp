// The program's entry: one game per player, then the main window.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral(" Vamby-Zirud"));
    window.setFixedSize(384, 319);
    window.show();
    return app.exec();
}
