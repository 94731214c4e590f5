// One window per user: a second start hands its PDFs to the first and
// exits; a socket left by a crashed instance does not block the next start.
#include "WindowFixture.h"
#include "platform/ProcessState.h"
#include "ui/SingleInstance.h"

#include <QSignalSpy>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace folivex;

class SingleInstanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ProcessState> library_;
    test::ScratchFolder sockets_;

    QString socketName(const char* name) const { return QString::fromStdString(sockets_.file(name)); }

private slots:
    void initTestCase() { library_ = std::make_unique<platform::ProcessState>(); }

    void secondStartHandsItsFilesToTheFirst() {
        ui::SingleInstance first(socketName("handover"));
        QVERIFY(first.claim({}));
        QSignalSpy asked(&first, &ui::SingleInstance::activationRequested);
        ui::SingleInstance second(socketName("handover"));
        QVERIFY(!second.claim({"/tmp/a.pdf", "/tmp/b c.pdf"}));
        QVERIFY(asked.wait(3000));
        QCOMPARE(asked.at(0).at(0).toStringList(), (QStringList{"/tmp/a.pdf", "/tmp/b c.pdf"}));
    }

    // A socket file whose owner died without removing it.
    void staleSocketDoesNotBlockTheNextStart() {
        QString path = socketName("stale");
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", qPrintable(path));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);  // the file stays, nobody listens
        QVERIFY(QFile::exists(path));
        ui::SingleInstance next(path);
        QVERIFY(next.claim({}));
        ui::SingleInstance later(path);
        QVERIFY(!later.claim({}));
    }

    // The running window comes back from minimised and lists the PDFs.
    void minimisedWindowIsRestoredWithTheFiles() {
        test::WindowFixture window;
        QString pdf = window.makePdf("given.pdf", 1);
        QString other = QString::fromStdString(window.scratch.file("notes.txt"));
        QFile(other).open(QIODevice::WriteOnly);
        window.frame->showMinimized();
        QTRY_VERIFY(window.frame->isMinimized());
        window.frame->activateFromOtherInstance({pdf, other});
        QTRY_VERIFY(!window.frame->isMinimized());
        QCOMPARE(window.list()->rowCount(), 1);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
