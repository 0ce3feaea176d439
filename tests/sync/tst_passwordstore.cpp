// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/passwordstore.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

/// Runs with no keyring at all: the session bus points nowhere, so nothing here can reach the
/// desktop's own keyring.
class TestPasswordStore : public QObject
{
    Q_OBJECT
private slots:
    void keyForNamesUserAndServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << "https://dav.example.org/" << "alice" << "alice@https://dav.example.org/";
        QTest::newRow("user in the address") << "https://bob:secret@dav.example.org/dav/" << "alice"
                                             << "alice@https://dav.example.org/dav/";
    }
    void keyForNamesUserAndServer()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QTEST(PasswordStore::keyFor(QUrl(server), user), "key");
    }

    void environmentComesFirstAndAnswersLater()
    {
        qputenv("QUILLET_SYNC_PASSWORD", "from-env");
        PasswordStore store;
        QSignalSpy found(&store, &PasswordStore::found);
        store.store("k", "typed");
        store.fetch("k");
        QVERIFY(found.isEmpty()); // never inside the call: callers connect after asking
        QVERIFY(found.wait());
        QCOMPARE(found.at(0).at(1).toString(), QStringLiteral("from-env"));
        QCOMPARE(found.at(0).at(2).value<PasswordStore::Source>(), PasswordStore::Source::Environment);
        qunsetenv("QUILLET_SYNC_PASSWORD");
    }

    void withoutKeyringAsksOnceAndKeepsInMemoryOnly()
    {
        QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        PasswordStore store;
        QSignalSpy found(&store, &PasswordStore::found);
        QSignalSpy stored(&store, &PasswordStore::stored);

        store.fetch("alice@https://dav.example.org/");
        QVERIFY(found.wait(10000));
        QCOMPARE(found.at(0).at(2).value<PasswordStore::Source>(), PasswordStore::Source::NoKeyring);
        QVERIFY(!store.hasKeyring());

        store.store("alice@https://dav.example.org/", "s3cret-pass");
        QVERIFY(stored.wait());
        QCOMPARE(stored.at(0).at(1).toBool(), false);
        store.fetch("alice@https://dav.example.org/");
        QVERIFY(found.wait());
        QCOMPARE(found.at(1).at(1).toString(), QStringLiteral("s3cret-pass"));
        QCOMPARE(found.at(1).at(2).value<PasswordStore::Source>(), PasswordStore::Source::Memory);


        // Nothing was written anywhere in plain text.
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains("s3cret-pass"), qPrintable(file.fileName()));
        }
    }
};

int main(int argc, char **argv)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillet-test-bus");
    QCoreApplication app(argc, argv);
    TestPasswordStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_passwordstore.moc"
