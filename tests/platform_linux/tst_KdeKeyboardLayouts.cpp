// KWin's layouts as Tavrin names them: the ids come from kxkbrc's layouts and variants in KWin's order,
// never from the user's labels, so two variants of one layout stay apart and match the X11 session's ids.
#include "platform/linux/kde/KdeKeyboardLayouts.h"
#include "platform_linux/DBusStandIn.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {
// A layout as org.kde.keyboard lists it.
struct KWinLayout {
    // The three strings travel as one D-Bus structure in this order, so both operators below have
    // to keep to it.
    QString layout;
    QString label;
    QString longName;
};
// QtDBus needs this and the reading operator before the type can be registered.
QDBusArgument& operator<<(QDBusArgument& argument, const KWinLayout& entry) {
    argument.beginStructure();
    argument << entry.layout << entry.label << entry.longName;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, KWinLayout& entry) {
    argument.beginStructure();
    argument >> entry.layout >> entry.label >> entry.longName;
    argument.endStructure();
    return argument;
}

const QString layoutsPath = QStringLiteral("/Layouts");
const QString layoutsInterface = QStringLiteral("org.kde.KeyboardLayouts");
const QString english = QStringLiteral("English (US)");
const QString international = QStringLiteral("English (US, intl., with dead keys)");
const QString german = QStringLiteral("German");
// us, us(intl) and de, labelled EN, INT and nothing, as KWin lists them.
const QList<KWinLayout> labelledLayouts{{QStringLiteral("us"), QStringLiteral("EN"), english},
                                        {QStringLiteral("us"), QStringLiteral("INT"), international},
                                        {QStringLiteral("de"), QString(), german}};

QString kxkbrcPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/kxkbrc");
}

// The file as Plasma's keyboard settings write it; null: no file.
void writeKxkbrc(const QByteArray& layoutGroup) {
    // Removing the old file first makes a null argument mean that there is none, whatever the row
    // before wrote.
    QFile::remove(kxkbrcPath());
    // Null and empty differ: QByteArray() leaves no file, while QByteArray("") writes one whose
    // Layout group has no entries.
    if (layoutGroup.isNull())
        return;
    QDir().mkpath(QFileInfo(kxkbrcPath()).path());
    QFile file(kxkbrcPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Another group comes first, so the reader has to look for [Layout] itself. The file is closed
    // on return, so its content is complete before a KdeKeyboardLayouts is built.
    file.write("[$Version]\nupdate_info=kxkb.upd:remove-empty-lists\n\n[Layout]\n" + layoutGroup);
}

// Gives each source as id and name, such as "xkb:de|German", with "-" for a missing part. No list
// at all gives the same result as an empty one.
QStringList idsOf(const std::optional<QList<InputSourceInfo>>& sources) {
    QStringList ids;
    for (const InputSourceInfo& source : sources.value_or(QList<InputSourceInfo>()))
        ids.append(source.sourceID.value_or(QStringLiteral("-")) + u'|' +
                   source.localizedName.value_or(QStringLiteral("-")));
    return ids;
}
} // namespace

Q_DECLARE_METATYPE(KWinLayout)

class TestKdeKeyboardLayouts : public QObject {
    Q_OBJECT

    std::unique_ptr<DBusStandIn> kwin_;
    QMutex mutex_;
    QList<KWinLayout> layouts_;

    void kwinLists(const QList<KWinLayout>& layouts) {
        QMutexLocker lock(&mutex_);
        layouts_ = layouts;
    }

private Q_SLOTS:
    void initTestCase() {
        // The structure and the list of it are registered separately, and both before
        // getLayoutsList can answer with them.
        qDBusRegisterMetaType<KWinLayout>();
        qDBusRegisterMetaType<QList<KWinLayout>>();
        kwin_ = std::make_unique<DBusStandIn>(KdeKeyboardLayouts::serviceName, layoutsPath);
        QVERIFY(kwin_->isReady());
        kwin_->answer(QStringLiteral("getLayoutsList"), [this](const QDBusMessage&) {
            QMutexLocker lock(&mutex_);
            return std::optional(QVariantList{QVariant::fromValue(layouts_)});
        });
        // The current layout is always index 1, the second of KWin's list, even after setLayout
        // was called.
        kwin_->answer(QStringLiteral("getLayout"),
                      [](const QDBusMessage&) { return std::optional(QVariantList{1u}); });
        kwin_->answer(QStringLiteral("setLayout"),
                      [](const QDBusMessage&) { return std::optional(QVariantList{true}); });
    }
    void cleanupTestCase() { kwin_.reset(); }
    // aChangedListIsReadWithTheNewKxkbrc() shortens the list, so each row starts from the full one
    // again.
    void init() { kwinLists(labelledLayouts); }

    void idsComeFromKxkbrcNeverFromLabels_data() {
        QTest::addColumn<QByteArray>("kxkbrc");
        QTest::addColumn<QStringList>("sources");
        const QStringList apart{QStringLiteral("xkb:us|") + english,
                                QStringLiteral("xkb:us(intl)|") + international,
                                QStringLiteral("xkb:de|") + german};
        // Where kxkbrc does not say, a layout is named as an X11 session names one without a variant.
        const QStringList layoutsAlone{QStringLiteral("xkb:us|") + english,
                                       QStringLiteral("xkb:us|") + international,
                                       QStringLiteral("xkb:de|") + german};
        // Layouts and variants are paired by place: us with nothing, us with intl, de with
        // nothing. The labels EN and INT must not show up in the ids.
        QTest::newRow("variants in kxkbrc, labels too")
            << QByteArray("DisplayNames=EN,INT,\nLayoutList=us,us,de\nUse=true\nVariantList=,intl,\n")
            << apart;
        QTest::newRow("no kxkbrc (KWin's defaults)") << QByteArray() << layoutsAlone;
        QTest::newRow("an empty layout group") << QByteArray("") << layoutsAlone;
        // KWin lists three layouts and the file only one, so no variant can be found for the later
        // places.
        QTest::newRow("kxkbrc shorter than KWin's list")
            << QByteArray("LayoutList=us\nVariantList=\n") << layoutsAlone;
        QTest::newRow("no variant list") << QByteArray("LayoutList=us,us,de\n") << layoutsAlone;
        // Each place is compared by itself. fr is not KWin's us, so azerty is dropped; the second
        // us agrees and keeps intl; ru is not de, so de stands alone.
        QTest::newRow("kxkbrc changed, KWin not reloaded yet")
            << QByteArray("LayoutList=fr,us,ru\nVariantList=azerty,intl,\n")
            << QStringList{layoutsAlone.at(0), apart.at(1), layoutsAlone.at(2)};
    }
    void idsComeFromKxkbrcNeverFromLabels() {
        QFETCH(QByteArray, kxkbrc);
        QFETCH(QStringList, sources);
        // Written before the object is built, so that its first reading already finds this row's
        // file.
        writeKxkbrc(kxkbrc);
        KdeKeyboardLayouts layouts(QDBusConnection::sessionBus());
        QTRY_VERIFY(layouts.hasAnswered());
        QCOMPARE(idsOf(layouts.enabledSources()), sources);
        // Index 1 is the current one. The name is compared because in most rows the first two
        // layouts share the id xkb:us.
        QCOMPARE(layouts.currentSource()->localizedName, std::optional(international));
    }

    // Selecting a variant switches to its own place in KWin's list, not to the first layout of its name.
    void selectionFindsTheVariantsPlace_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<uint>("index");
        QTest::newRow("us") << QStringLiteral("xkb:us") << 0u;
        QTest::newRow("us(intl)") << QStringLiteral("xkb:us(intl)") << 1u;
        QTest::newRow("de") << QStringLiteral("xkb:de") << 2u;
    }
    void selectionFindsTheVariantsPlace() {
        QFETCH(QString, id);
        QFETCH(uint, index);
        writeKxkbrc("LayoutList=us,us,de\nVariantList=,intl,\nDisplayNames=EN,INT,\n");
        KdeKeyboardLayouts layouts(QDBusConnection::sessionBus());
        QTRY_VERIFY(layouts.hasAnswered());
        const int setsBefore = int(kwin_->calls(QStringLiteral("setLayout")).size());
        // As the tracker stored it: no handle.
        InputSourceInfo source{
            QString(), id,        InputSourceKind::categoryKeyboard, InputSourceKind::typeKeyboardLayout,
            true,      QVariant()};
        // Stays empty until the callback runs, which tells an answer still awaited from status 0,
        // success.
        std::optional<int> status;
        layouts.select(source, [&status](int done) { status = done; });
        QTRY_COMPARE(status, std::optional(0));
        const QList<QDBusMessage> sets = kwin_->calls(QStringLiteral("setLayout"));
        QCOMPARE(sets.size(), setsBefore + 1);
        // xkb:us(intl) has to give 1, though looking for the first layout named us would stop at
        // 0.
        QCOMPARE(sets.last().arguments().constFirst().toUInt(), index);
        // As getLayout goes on answering 1, the rows for us and de pass only if the successful
        // switch itself updates the current source.
        QCOMPARE(layouts.currentSource()->sourceID, std::optional(id));
    }

    // Plasma's settings write kxkbrc, then KWin reloads it and says its list changed: the new variants
    // are read with the new list.
    void aChangedListIsReadWithTheNewKxkbrc() {
        writeKxkbrc("LayoutList=us,de\nVariantList=,\n");
        // Replaces the list from init() with us and de, to match the file just written.
        kwinLists({labelledLayouts.at(0), labelledLayouts.at(2)});
        KdeKeyboardLayouts layouts(QDBusConnection::sessionBus());
        QTRY_VERIFY(layouts.hasAnswered());
        QCOMPARE(idsOf(layouts.enabledSources()),
                 (QStringList{QStringLiteral("xkb:us|") + english, QStringLiteral("xkb:de|") + german}));
        // Set up after the first answer, so the first load is not taken for the refresh.
        QSignalSpy refreshed(&layouts, &TextInputSources::sourcesRefreshed);

        writeKxkbrc("LayoutList=us,us,de\nVariantList=,intl,\nDisplayNames=EN,INT,\n");
        // The file and the list are both replaced before the signal goes out, because the signal
        // is what makes them be read again.
        kwinLists(labelledLayouts);
        QDBusMessage changed =
            QDBusMessage::createSignal(layoutsPath, layoutsInterface, QStringLiteral("layoutListChanged"));
        QVERIFY(kwin_->connection().send(changed));
        // Reading the list again takes a trip over the bus, hence the waiting comparison. The old
        // file had de in second place, so xkb:us(intl) can appear there only if kxkbrc was read
        // again as well.
        QTRY_COMPARE(
            idsOf(layouts.enabledSources()),
            (QStringList{QStringLiteral("xkb:us|") + english, QStringLiteral("xkb:us(intl)|") + international,
                         QStringLiteral("xkb:de|") + german}));
        QVERIFY(!refreshed.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKdeKeyboardLayouts)
#include "tst_KdeKeyboardLayouts.moc"
