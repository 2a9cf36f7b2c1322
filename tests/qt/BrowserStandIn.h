#pragma once
// The desktop's browser, as far as the program can see it: the file URLs it is handed, with
// what each file held at that moment (a preview copy is gone once the program ends).

#include <QByteArray>
#include <QDesktopServices>
#include <QFile>
#include <QList>
#include <QObject>
#include <QUrl>

namespace pemrin::qt::testing {

class BrowserStandIn : public QObject {
  Q_OBJECT

 public:
  BrowserStandIn() { QDesktopServices::setUrlHandler("file", this, "Open"); }
  ~BrowserStandIn() override { QDesktopServices::unsetUrlHandler("file"); }

  struct Visit {
    QUrl url;
    QByteArray contents;
  };
  QList<Visit> visits;

 public slots:
  void Open(const QUrl& url) {
    QFile file(QFile::decodeName(url.toLocalFile().toLocal8Bit()));
    QByteArray contents;
    if (file.open(QIODevice::ReadOnly)) contents = file.readAll();
    visits.push_back({url, contents});
  }
};

}  // namespace pemrin::qt::testing
