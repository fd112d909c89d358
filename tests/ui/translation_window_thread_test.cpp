// The window's languages. Which language a locale chooses; the translation table
// (translations/brimlo_en.ts) complete (ui.translations_check keeps it in step with the sources);
// and every text the window, its menus, dialogs, tips and message boxes show, walked once as the
// locale has it and, in English, once more without the translation: each English text must be
// the translation of the Japanese text shown in the same place, nothing may be left in Japanese,
// and no English text may be cut or push a control onto another. In a C or Japanese locale the
// texts are the sources.
// The locale comes from the test's environment (tests/ui/CMakeLists.txt runs this program in the
// C, a Japanese and an English locale); BRIMLO_EXPECT_LANGUAGE says what it should choose.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <vector>

#include "image/drive_scan.h"
#include "image/xorriso_report.h"
#include "data/path_units.h"
#include "app/ui_language.h"
#include "test_main.h"
#include "ui/about_dlg.h"
#include "ui/drive_dlg.h"
#include "ui/out_of_memory_box.h"
#include "ui/size_dlg.h"
#include "ui/sizing_progress_dlg.h"
#include "ui/work_progress_dlg.h"
#include "window_fixture.h"

namespace {

struct Message {
    QString strContext;
    QString strSource;
    QString strTranslation;
    QString strType;  // "unfinished", "vanished", "obsolete", or empty when translated
};

// The text of the element the reader stands on; a <byte value="xd"/> inside is that character.
QString ElementText(QXmlStreamReader& reader)
{
    QString str;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters())
            str += reader.text();
        if (reader.isStartElement() && reader.name() == u"byte")
            str += QChar(reader.attributes()
                             .value(QStringLiteral("value"))
                             .toString()
                             .mid(1)
                             .toInt(nullptr, 16));
        if (reader.isEndElement() && reader.name() != u"byte")
            break;
    }
    return str;
}

QList<Message> ReadTs(const QString& strPath)
{
    QList<Message> arrMessages;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return arrMessages;
    QXmlStreamReader reader(&file);
    QString strContext;
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"name")
            strContext = reader.readElementText();
        if (reader.name() == u"message")
            arrMessages.append({strContext, {}, {}, {}});
        if (reader.name() == u"source")
            arrMessages.last().strSource = ElementText(reader);
        if (reader.name() == u"translation") {
            arrMessages.last().strType =
                reader.attributes().value(QStringLiteral("type")).toString();
            arrMessages.last().strTranslation = ElementText(reader);
        }
    }
    return arrMessages;
}

const QList<Message>& Table()
{
    static const QList<Message> s_arr =
        ReadTs(QStringLiteral(BRIMLO_SOURCE_DIR "/translations/brimlo_en.ts"));
    return s_arr;
}

bool HasJapanese(const QString& str)
{
    for (const QChar ch : str)
        if ((ch.unicode() >= 0x3000 && ch.unicode() <= 0x9fff) ||
            (ch.unicode() >= 0xff00 && ch.unicode() <= 0xffef))
            return true;
    return false;
}

// What the English window must show where the Japanese one shows strJa: the translation of the
// message it is, its arguments translated in turn; line by line for texts made of several.
QStringList EnglishOf(const QString& strJa, int nDepth = 0)
{
    QStringList arrEnglish;
    if (!HasJapanese(strJa))
        arrEnglish << strJa;
    if (nDepth > 3)
        return arrEnglish;
    static const QRegularExpression s_reArg(QStringLiteral("\\\\%([1-9])"));
    for (const Message& message : Table()) {
        QString strPattern = QRegularExpression::escape(message.strSource);
        QList<int> arrArgs;
        for (auto it = s_reArg.globalMatch(strPattern); it.hasNext();)
            arrArgs << it.next().captured(1).toInt();
        strPattern.replace(s_reArg, QStringLiteral("(.*)"));
        const QRegularExpression re(u'^' + strPattern + u'$',
                                    QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = re.match(strJa);
        if (!match.hasMatch())
            continue;
        QStringList arrTexts{message.strTranslation};
        for (int i = 0; i < arrArgs.size(); ++i) {
            QStringList arrNext;
            for (const QString& strArg : EnglishOf(match.captured(i + 1), nDepth + 1))
                for (const QString& strText : arrTexts)
                    arrNext << QString(strText).replace(u'%' + QString::number(arrArgs[i]), strArg);
            arrTexts = arrNext;
        }
        arrEnglish << arrTexts;
    }
    if (arrEnglish.isEmpty() && strJa.contains(u'\n')) {
        QStringList arrLines{QString()};
        const QStringList arrJaLines = strJa.split(u'\n');
        for (int i = 0; i < arrJaLines.size(); ++i) {
            QStringList arrNext;
            for (const QString& strLine : EnglishOf(arrJaLines[i], nDepth + 1))
                for (const QString& strText : arrLines)
                    arrNext << strText + (i > 0 ? QStringLiteral("\n") : QString()) + strLine;
            arrLines = arrNext;
        }
        arrEnglish << arrLines;
    }
    return arrEnglish;
}

// The text as drawn: a mnemonic's ampersand takes no room.
QString Drawn(QString str)
{
    return str.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

struct ShownText {
    QString strText;
    QRect rect;      // where its control lies in its dialog; empty for menus and boxes
    QString strCut;  // why the text does not fit its control, empty when it does
};

// Every text of one walk, by where it was shown.
using Shown = QMap<QString, ShownText>;

QString FitOf(const QWidget* pWidget, const QString& strText)
{
    if (!pWidget->isVisibleTo(pWidget->window()) || strText.isEmpty())
        return QString();
    const QFontMetrics fm(pWidget->font());
    int nNeeded = 0;
    if (qobject_cast<const QPushButton*>(pWidget))
        nNeeded = fm.horizontalAdvance(Drawn(strText)) +
                  2 * pWidget->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, pWidget);
    else if (qobject_cast<const QCheckBox*>(pWidget) || qobject_cast<const QRadioButton*>(pWidget))
        nNeeded = pWidget->sizeHint().width();
    else if (const auto* pLabel = qobject_cast<const QLabel*>(pWidget);
             pLabel && !pLabel->wordWrap())
        nNeeded = fm.horizontalAdvance(Drawn(strText.section(u'\n', 0, 0)));
    if (nNeeded <= pWidget->width())
        return QString();
    return QStringLiteral("needs %1 px, has %2").arg(nNeeded).arg(pWidget->width());
}

void WalkDialog(const QString& strKey, QWidget* pDialog, Shown* pShown)
{
    if (pDialog->layout())
        pDialog->layout()->activate();  // a dialog not shown is laid out too
    (*pShown)[strKey + QStringLiteral("/title")] = {pDialog->windowTitle(), {}, {}};
    const QList<QWidget*> arrChildren = pDialog->findChildren<QWidget*>();
    for (int i = 0; i < arrChildren.size(); ++i) {
        QWidget* pChild = arrChildren[i];
        const QString strAt =
            strKey + u'/' +
            (pChild->objectName().isEmpty() ? QString::number(i) : pChild->objectName()) + u'.' +
            QString::fromUtf8(pChild->metaObject()->className());
        const QRect rect(pChild->mapTo(pDialog, QPoint(0, 0)), pChild->size());
        auto add = [&](const QString& strWhat, const QString& strText, bool bFit) {
            if (!strText.isEmpty())
                (*pShown)[strAt + u'/' + strWhat] = {strText, rect,
                                                     bFit ? FitOf(pChild, strText) : QString()};
        };
        if (auto* pButton = qobject_cast<QAbstractButton*>(pChild))
            add(QStringLiteral("text"), pButton->text(), true);
        if (auto* pLabel = qobject_cast<QLabel*>(pChild))
            add(QStringLiteral("text"), pLabel->text(), true);
        if (auto* pEdit = qobject_cast<QLineEdit*>(pChild))
            add(QStringLiteral("text"), pEdit->text(), false);
        add(QStringLiteral("tip"), pChild->toolTip(), false);
        if (auto* pCombo = qobject_cast<QComboBox*>(pChild))
            for (int k = 0; k < pCombo->count(); ++k)
                add(QStringLiteral("item%1").arg(k), pCombo->itemText(k), false);
        if (auto* pHeader = qobject_cast<QHeaderView*>(pChild); pHeader && pHeader->model()) {
            for (int k = 0; k < pHeader->count(); ++k) {
                const QString strTitle =
                    pHeader->model()->headerData(k, pHeader->orientation()).toString();
                add(QStringLiteral("section%1").arg(k), strTitle, false);
                const int nMargins =
                    2 * pHeader->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, pHeader);
                if (pHeader->sectionSize(k) > 0 &&
                    pHeader->fontMetrics().horizontalAdvance(strTitle) + nMargins >
                        pHeader->sectionSize(k))
                    (*pShown)[strAt + QStringLiteral("/section%1").arg(k)].strCut =
                        QStringLiteral("the column is %1 px").arg(pHeader->sectionSize(k));
            }
        }
        if (auto* pTree = qobject_cast<QTreeWidget*>(pChild))
            for (int k = 0; k < pTree->topLevelItemCount(); ++k)
                add(QStringLiteral("row%1").arg(k), pTree->topLevelItem(k)->text(0), false);
    }
}

// The next popup menu that opens: its items are recorded, then it closes.
void ReadNextMenu(const QString& strKey, Shown* pShown)
{
    QTimer::singleShot(0, [=] {
        auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return;
        const QList<QAction*> arrActions = pMenu->actions();
        for (int i = 0; i < arrActions.size(); ++i)
            if (!arrActions[i]->isSeparator())
                (*pShown)[strKey + QStringLiteral("/%1").arg(i)] = {arrActions[i]->text(), {}, {}};
        pMenu->close();
    });
}

// The next modal dialog that opens: walked, then closed.
void ReadNextDialog(const QString& strKey, Shown* pShown)
{
    QTimer::singleShot(0, [=] {
        auto* pModal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!pModal)
            return;
        WalkDialog(strKey, pModal, pShown);
        pModal->reject();
    });
}

void RightClick(QWidget* pWidget, const QPoint& pt)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pt, pWidget->mapToGlobal(pt));
    QApplication::sendEvent(pWidget, &event);
}

QString SearchButtonIdle()
{
    return QCoreApplication::translate("CMainDlg", "検索");
}

// Everything the window shows on the way through a search, a plan, each menu, each dialog and a
// few message boxes, as the installed translations give it.
void WalkWindow(Shown* pShown)
{
    Shown& shown = *pShown;
    BoxRecorder boxes;
    {
        CMainDlg dlg;
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // Two dummies through the dummy dialog, which is walked on the way; three more rows.
        for (int i = 0; i < 2; ++i) {
            QTimer::singleShot(0, [&shown, i] {
                auto* pSize = qobject_cast<CSizeDlg*>(QApplication::activeModalWidget());
                if (!pSize)
                    return;
                WalkDialog(QStringLiteral("dummy%1").arg(i), pSize, &shown);
                qobject_cast<QLineEdit*>(GetDlgItem(pSize, kIdcSizeSector))
                    ->setText(QStringLiteral("1000"));
                pSize->accept();
            });
            Click(&dlg, kIdcDummy);
        }
        for (int i = 0; i < 3; ++i)
            AddDataRow(dlg, QStringLiteral("file%1").arg(i), 1000000 + 1000 * i);
        SetField(&dlg, kIdcSector, QStringLiteral("2294922"));
        Click(&dlg, kIdcSearch);
        // The overview counts beside the results: its end rewrites the result count's tip.
        QTRY_VERIFY_WITH_TIMEOUT(FieldText(&dlg, kIdcSearch) == SearchButtonIdle() &&
                                     dlg.Job() == CMainDlg::JobKind::kNone &&
                                     !RunNote(dlg).isEmpty(),
                                 60000);
        ClickResultRow(dlg, 0);
        WalkDialog(QStringLiteral("main"), &dlg, &shown);

        ReadNextMenu(QStringLiteral("menu.data"), &shown);
        RightClick(dlg.DataList()->viewport(), QPoint(5, dlg.DataList()->viewport()->height() - 5));
        ReadNextMenu(QStringLiteral("menu.details"), &shown);
        RightClick(dlg.DetailList()->viewport(), QPoint(5, 5));
        ReadNextMenu(QStringLiteral("menu.results"), &shown);
        RightClick(dlg.ResultList()->viewport(), QPoint(5, 5));
        ReadNextMenu(QStringLiteral("menu.media"), &shown);
        Click(&dlg, kIdcMedia);
        ReadNextMenu(QStringLiteral("menu.write"), &shown);
        Click(&dlg, kIdcWrite);
        ReadNextMenu(QStringLiteral("menu.window"), &shown);
        RightClick(&dlg, QPoint(dlg.width() / 2, dlg.height() / 3));
        // After a popup nothing has the focus: the shortcut needs the window active again.
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        ReadNextDialog(QStringLiteral("about"), &shown);
        QTest::keyClick(&dlg, Qt::Key_F1);
        ReadNextDialog(QStringLiteral("target"), &shown);
        Click(&dlg, kIdcAddTarget);
        Click(&dlg, kIdcDeleteTarget);  // the box is answered OK, which is not Yes

        // The plan over several discs, from the data list's menu.
        RightClickMenu(dlg.DataList()->viewport(),
                       QPoint(5, dlg.DataList()->viewport()->height() - 5),
                       QCoreApplication::translate("CMainDlg", "複数ディスクに振り分け"));
        QTRY_VERIFY_WITH_TIMEOUT(FieldText(&dlg, kIdcSearch) == SearchButtonIdle(), 60000);
        WalkDialog(QStringLiteral("plan"), &dlg, &shown);

        // A target above the data's total is refused.
        SetField(&dlg, kIdcSector, QStringLiteral("99999999"));
        Click(&dlg, kIdcSearch);
    }
    ShowOutOfMemory();
    for (std::size_t i = 0; i < boxes.Boxes().size(); ++i)
        shown[QStringLiteral("box%1").arg(i)] = {boxes.Boxes()[i].strText, {}, {}};

    OpticalDrive blank{"/dev/sr0", "VENDOR", "MODEL", {}};
    blank.space.bOk = true;
    blank.space.media = {true, true, true, 2298496, "DVD-R"};
    OpticalDrive full = blank;
    full.space.media.bBlank = false;
    {
        CDriveDlg drives(nullptr, {blank, full, OpticalDrive{"/dev/sr2", "", "", {}}});
        for (int i = 0; i < 3; ++i) {
            qobject_cast<QComboBox*>(GetDlgItem(&drives, kIdcDriveChoice))->setCurrentIndex(i);
            WalkDialog(QStringLiteral("drive%1").arg(i), &drives, &shown);
        }
    }
    {
        SizingProgress progress;
        CSizingProgressDlg sizing(nullptr, &progress);
        WalkDialog(QStringLiteral("sizing"), &sizing, &shown);
        sizing.reject();
        WalkDialog(QStringLiteral("sizing.cancelled"), &sizing, &shown);
    }
    {
        CWorkProgressDlg work(nullptr, QStringLiteral("/tmp/a.iso"));
        WalkDialog(QStringLiteral("work"), &work, &shown);
        work.reject();
        WalkDialog(QStringLiteral("work.cancelled"), &work, &shown);
        shown[QStringLiteral("work.rate")] = {ProgressRateText({50, 1000, 12.3e6, 65}), {}, {}};
    }
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ChooseUiLanguage_data();
    void ChooseUiLanguage();
    void TableIsComplete();
    void ShownTexts();
};

void TranslationTest::ChooseUiLanguage_data()
{
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("chosen");
    const QStringList arrEn{QStringLiteral("en"), QStringLiteral("en-Latn-US"),
                            QStringLiteral("en-US")};
    QTest::newRow("LANG=en_US.UTF-8")
        << QStringLiteral("en_US.UTF-8")
        << QStringList{QStringLiteral("en-US"), QStringLiteral("en")} << QStringLiteral("en");
    QTest::newRow("LANGUAGE=en, no locale set") << QString() << arrEn << QStringLiteral("en");
    QTest::newRow("LANGUAGE=en over a Japanese locale")
        << QStringLiteral("ja_JP.UTF-8") << arrEn << QStringLiteral("en");
    QTest::newRow("en_GB") << QStringLiteral("en_GB.UTF-8") << QStringList{QStringLiteral("en-GB")}
                           << QStringLiteral("en");
    QTest::newRow("a Japanese locale")
        << QStringLiteral("ja_JP.UTF-8")
        << QStringList{QStringLiteral("ja-JP"), QStringLiteral("ja")} << QString();
    QTest::newRow("Japanese before English")
        << QString() << QStringList{QStringLiteral("ja"), QStringLiteral("en")} << QString();
    QTest::newRow("German, then English: the first with a translation")
        << QStringLiteral("de_DE.UTF-8") << QStringList{QStringLiteral("de"), QStringLiteral("en")}
        << QStringLiteral("en");
    QTest::newRow("German alone: no translation matches")
        << QStringLiteral("de_DE.UTF-8")
        << QStringList{QStringLiteral("de-DE"), QStringLiteral("de")} << QString();
    QTest::newRow("C") << QStringLiteral("C") << QStringList{QStringLiteral("C")} << QString();
    QTest::newRow("C.UTF-8 outweighs LANGUAGE=en")
        << QStringLiteral("C.UTF-8") << arrEn << QString();
    QTest::newRow("POSIX outweighs LANGUAGE=en") << QStringLiteral("POSIX") << arrEn << QString();
    QTest::newRow("nothing set") << QString() << QStringList{QStringLiteral("C")} << QString();
}

void TranslationTest::ChooseUiLanguage()
{
    QFETCH(QString, messages);
    QFETCH(QStringList, uiLanguages);
    QTEST(::ChooseUiLanguage(messages, uiLanguages, {QStringLiteral("en")}), "chosen");
}

void TranslationTest::TableIsComplete()
{
    QVERIFY(!Table().isEmpty());
    static const QRegularExpression s_reArg(QStringLiteral("%[1-9]"));
    for (const Message& message : Table()) {
        const QString strWhere = message.strContext + QStringLiteral(": ") + message.strSource;
        QVERIFY2(message.strType.isEmpty(), qPrintable(strWhere + u' ' + message.strType));
        QVERIFY2(!message.strTranslation.isEmpty(), qPrintable(strWhere));
        QVERIFY2(!HasJapanese(message.strTranslation), qPrintable(strWhere));
        // The same arguments, and as many mnemonics, tabs and lines as the source has.
        QStringList arrSource, arrTranslation;
        for (auto it = s_reArg.globalMatch(message.strSource); it.hasNext();)
            arrSource << it.next().captured();
        for (auto it = s_reArg.globalMatch(message.strTranslation); it.hasNext();)
            arrTranslation << it.next().captured();
        arrSource.sort();
        arrTranslation.sort();
        QVERIFY2(arrSource == arrTranslation, qPrintable(strWhere));
        for (const QString& strMark :
             {QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("...")})
            QVERIFY2(message.strSource.count(strMark) == message.strTranslation.count(strMark),
                     qPrintable(strWhere));
        // A mnemonic where the source has one, so that no key is lost in a translation.
        QString strMnemonics = message.strTranslation;
        QString strSourceMnemonics = message.strSource;
        const qsizetype nSource = strSourceMnemonics.remove(QStringLiteral("&&")).count(u'&');
        QVERIFY2(strMnemonics.remove(QStringLiteral("&&")).count(u'&') ==
                     std::min<qsizetype>(1, nSource),
                 qPrintable(strWhere));
    }
}

// The letter a control's text gives Alt, or a null character.
QChar MnemonicOf(const QString& strText)
{
    QString str = strText;
    str.remove(QStringLiteral("&&"));
    const qsizetype n = str.indexOf(u'&');
    return n >= 0 && n + 1 < str.size() ? str[n + 1].toUpper() : QChar();
}

// The main window as the language has it: its font, the result list's column widths, and one
// control for every Alt+letter.
void CheckMainWindow(bool bTranslated)
{
    CMainDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // A translation shows in the system's font: a Japanese one draws a path's backslash as a yen
    // sign.
    const QString strFamily = QFontInfo(dlg.DataList()->font()).family();
    if (bTranslated)
        QCOMPARE(strFamily,
                 QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family());
    else
        QVERIFY2(QFontDatabase::writingSystems(strFamily).contains(QFontDatabase::Japanese),
                 qPrintable(strFamily));
    QList<int> arrWidths;
    for (int k = 0; k < dlg.ResultList()->horizontalHeader()->count(); ++k)
        arrWidths << dlg.ResultList()->horizontalHeader()->sectionSize(k);
    QCOMPARE(arrWidths, (QList<int>{50, 0, 30, 270, 0}));
    QMap<QChar, QString> arrKeys;
    for (const QWidget* pChild : dlg.findChildren<QWidget*>()) {
        if (!pChild->isVisibleTo(&dlg))
            continue;
        QString strText;
        if (const auto* pButton = qobject_cast<const QAbstractButton*>(pChild))
            strText = pButton->text();
        else if (const auto* pLabel = qobject_cast<const QLabel*>(pChild))
            strText = pLabel->text();
        const QChar chKey = MnemonicOf(strText);
        if (chKey.isNull())
            continue;
        QVERIFY2(
            !arrKeys.contains(chKey),
            qPrintable(QStringLiteral("Alt+%1: %2 and %3").arg(chKey, arrKeys[chKey], strText)));
        arrKeys[chKey] = strText;
    }
}

void TranslationTest::ShownTexts()
{
    const QString strExpected = qEnvironmentVariable("BRIMLO_EXPECT_LANGUAGE");
    QCOMPARE(GetMainApp()->UiLanguage(), strExpected);
    CheckMainWindow(!strExpected.isEmpty());
    if (QTest::currentTestFailed())
        return;
    Shown shown;
    WalkWindow(&shown);
    if (QTest::currentTestFailed())
        return;
    // The walk reached every menu and dialog, and the boxes.
    for (const char* pszPrefix :
         {"main/", "plan/", "dummy0/", "target/", "about/", "menu.data/", "menu.details/",
          "menu.results/", "menu.media/", "menu.write/", "menu.window/", "box2", "drive2/",
          "sizing.cancelled/", "work/"}) {
        const QString strPrefix = QString::fromUtf8(pszPrefix);
        QVERIFY2(std::any_of(shown.keyBegin(), shown.keyEnd(),
                             [&](const QString& strKey) { return strKey.startsWith(strPrefix); }),
                 pszPrefix);
    }

    if (strExpected.isEmpty()) {
        // The sources as they stand, and Qt's own texts in Japanese.
        QVERIFY(shown.value(QStringLiteral("main/1001.QPushButton/text")).strText ==
                QStringLiteral("検索"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("キャンセル"));
        for (auto it = shown.begin(); it != shown.end(); ++it)
            if (HasJapanese(it->strText))
                QVERIFY2(!EnglishOf(it->strText).isEmpty(),
                         qPrintable(it.key() + u' ' + it->strText));
        return;
    }

    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QTranslator* pTranslator = GetMainApp()->UiTranslator();
    QCoreApplication::removeTranslator(pTranslator);
    Shown sources;
    WalkWindow(&sources);
    QCoreApplication::installTranslator(pTranslator);
    QCOMPARE(shown.keys(), sources.keys());
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        const ShownText& ja = sources[it.key()];
        const QString strWhere =
            it.key() + QStringLiteral(": ") + ja.strText + QStringLiteral(" -> ") + it->strText;
        QVERIFY2(!HasJapanese(it->strText), qPrintable(strWhere));
        // Texts without Japanese are the data's, the sizes' and the times', not the window's own.
        if (HasJapanese(ja.strText))
            QVERIFY2(EnglishOf(ja.strText).contains(it->strText), qPrintable(strWhere));
        QVERIFY2(it->strCut.isEmpty(),
                 qPrintable(strWhere + QStringLiteral(": cut, ") + it->strCut));
    }
    // No control of the main window grows onto another where the Japanese one does not.
    for (auto a = shown.begin(); a != shown.end(); ++a) {
        if (!a.key().startsWith(QStringLiteral("main/")) || a->rect.isEmpty())
            continue;
        for (auto b = std::next(a); b != shown.end(); ++b) {
            if (!b.key().startsWith(QStringLiteral("main/")) || b->rect.isEmpty())
                continue;
            if (a.key().section(u'/', 1, 1) == b.key().section(u'/', 1, 1))
                continue;
            const bool bOverlapsJa = sources[a.key()].rect.intersects(sources[b.key()].rect);
            QVERIFY2(bOverlapsJa || !a->rect.intersects(b->rect),
                     qPrintable(a.key() + QStringLiteral(" overlaps ") + b.key()));
        }
    }
}

BRIMLO_TEST_MAIN(TranslationTest)
#include "translation_window_thread_test.moc"
