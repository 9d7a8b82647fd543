#include "ui/main/HelpViewer.h"

#include <QFile>
#include <QFileInfo>
#include <fstream>
#include <iterator>

#include "ui/frame/Cp1252.h"

namespace tonalix::ui {

HelpViewer::~HelpViewer() {
  if (window_) delete window_.data();
}

void HelpViewer::Show(const std::string& file) {
  if (!Load(file)) return;  // no help file shipped: nothing to show
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void HelpViewer::Follow(const std::string& file) {
  if (window_ && window_->isVisible()) Load(file);
}

bool HelpViewer::Load(const std::string& file) {
  // Read by its bytes: a program folder whose name is no UTF-8 has no QString.
  std::ifstream f(file, std::ios::binary);
  if (!f) return false;
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const QString text = FromCp1252(bytes);
  if (!window_) {
    window_ = new QTextBrowser(nullptr);
    window_->setObjectName(QStringLiteral("HelpWindow"));
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->resize(600, 500);
  }
  window_->setWindowTitle(QStringLiteral("Tonalix - ") + QFileInfo(QFile::decodeName(QByteArray::fromStdString(file))).fileName());
  if (Qt::mightBeRichText(text))
    window_->setHtml(text);
  else
    window_->setPlainText(text);
  window_->scrollToAnchor(QStringLiteral("ID_Inhalt"));
  return true;
}

void HelpViewer::Close() {
  if (window_) window_->close();
}

}  // namespace tonalix::ui
