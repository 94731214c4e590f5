#include "ui/SingleInstance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace folivex::ui {

namespace {

constexpr int ConnectTimeoutMs = 1000;

// Only an instance of this same user is handed the paths: a socket in the
// shared temporary folder could belong to anyone.
bool peerIsThisUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    return peer.uid == getuid();
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), name_(name.isEmpty() ? serverName() : std::move(name)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) receive(socket);
    });
}

// In the user's runtime folder when there is one, else in the temporary
// folder with the user id in the name.
QString SingleInstance::serverName() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime + "/folivex.instance";
    return QDir::tempPath() + QString("/folivex-%1.instance").arg(getuid());
}

bool SingleInstance::claim(const QStringList& paths) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (handOver(paths)) return false;
        // Nobody answers: whatever socket file is there is stale.
        QLocalServer::removeServer(name_);
        if (server_.listen(name_)) return true;
    }
    return true;  // no socket at all: run without the single-instance rule
}

bool SingleInstance::handOver(const QStringList& paths) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(ConnectTimeoutMs)) return false;
    if (!peerIsThisUser(socket)) return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << paths;
    socket.write(message);
    socket.flush();
    socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(ConnectTimeoutMs);
    return true;
}

// The other start writes its paths and hangs up; they are read once it has.
void SingleInstance::receive(QLocalSocket* socket) {
    auto finish = [this, socket] {
        if (socket->property("done").toBool()) return;
        socket->setProperty("done", true);
        QByteArray message = socket->property("received").toByteArray() + socket->readAll();
        QDataStream in(message);
        QStringList paths;
        in >> paths;
        if (in.status() != QDataStream::Ok) paths.clear();
        socket->deleteLater();
        emit activationRequested(paths);
    };
    connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        socket->setProperty("received", socket->property("received").toByteArray() + socket->readAll());
    });
    connect(socket, &QLocalSocket::disconnected, this, finish);
    if (socket->state() == QLocalSocket::UnconnectedState) finish();
}

}  // namespace folivex::ui
