/*
 * Points HOME and the two base-directory variables at each row's values, then compares the folders
 * XdgFolders reports with the expected paths.
 */
#include "platform/linux/xdg/XdgFolders.h"

#include <QTest>

// Where the XDG folders are for a given environment.
class XdgFoldersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsTheBaseDirectoryVariables_data() {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("config");

        // The trailing slash is dropped: "/xdg/data/" must come back as "/xdg/data".
        QTest::newRow("set") << QByteArray("/xdg/data/") << QByteArray("/xdg/config") << "/xdg/data"
                             << "/xdg/config";
        // On Unix, qputenv with an empty array leaves the variable present but empty, so this row
        // shows an empty value falling back to the folders under HOME.
        QTest::newRow("unset") << QByteArray() << QByteArray() << "/home/ada/.local/share"
                               << "/home/ada/.config";
        QTest::newRow("relative values are ignored")
            << QByteArray("data") << QByteArray("./config") << "/home/ada/.local/share"
            << "/home/ada/.config";
    }
    void followsTheBaseDirectoryVariables() {
        QFETCH(QByteArray, dataHome);
        QFETCH(QByteArray, configHome);
        QFETCH(QString, data);
        QFETCH(QString, config);
        qputenv("HOME", "/home/ada");
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("XDG_CONFIG_HOME", configHome);
        const XdgFolders folders;
        QCOMPARE(folders.applicationSupportFolder(), data);
        QCOMPARE(XdgFolders::configFolder(), config);
        // The legacy folder depends on HOME alone, so it is the same in each row.
        QCOMPARE(folders.legacyApplicationSupportFolder(),
                 QStringLiteral("/home/ada/.var/app/app.tavrin.Tavrin/data"));
    }
};

QTEST_GUILESS_MAIN(XdgFoldersTest)
#include "tst_XdgFolders.moc"
