// One desktop program per user: the first start listens on a local socket
// named for the user; a later start hands its PDF paths to it and exits.
// A socket left behind by an instance that crashed is removed.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

namespace folivex::ui {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` empty: the user's own name (see serverName()).
    explicit SingleInstance(QString name = {}, QObject* parent = nullptr);

    // True when this process is now the one instance. False when another
    // instance runs: `paths` have been handed to it (possibly none).
    bool claim(const QStringList& paths);

    static QString serverName();

signals:
    // Another start asked this instance to come forward, with its PDF paths.
    void activationRequested(const QStringList& paths);

private:
    bool handOver(const QStringList& paths);
    void receive(QLocalSocket* socket);

    QString name_;
    QLocalServer server_;
};

}  // namespace folivex::ui
