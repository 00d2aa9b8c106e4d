// A window for the tests of the desktop readers: titled with the first
// argument, holding the second in a line edit, and the third (when given) as
// the title of a second window. It says "shown" on standard output once its
// windows are on the screen.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: capture_fixture TITLE TEXT [SECOND-TITLE]\n");
    return 2;
  }
  QWidget window;
  window.setWindowTitle(args.at(1));
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new QLineEdit(args.at(2), &window);
  layout->addWidget(edit);
  window.show();
  QWidget second;
  if (args.size() > 3) {
    second.setWindowTitle(args.at(3));
    second.show();
  }
  QTimer::singleShot(300, [] {
    std::printf("shown\n");
    std::fflush(stdout);
  });
  return app.exec();
}
