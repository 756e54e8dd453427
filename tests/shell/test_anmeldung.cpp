// The login dialog: it collects user name and password and hands them back
// on OK; cancel gives nothing.

#include "platform/text/dateformat.h"
#include "shell/ui/tanmeldungf.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Types the text key by key; QTest::keyClicks knows only ASCII, a user name
// may hold umlauts.
void tippe(QWidget *feld, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, feld, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Runs the action on the dialog as soon as it shows modally.
void sobaldOffen(std::function<void(TAnmeldungF &)> aktion)
{
    QTimer::singleShot(0, [aktion = std::move(aktion)] {
        auto *d = qobject_cast<TAnmeldungF *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        aktion(*d);
    });
}

TEST(Anmeldung, GibtDieEingabenNurBeiOkZurueck)
{
    enum Ende { Ok, Abbrechen, Escape, Enter };
    struct Fall {
        const char *name;
        const char *benutzer;
        const char *passwort;
        Ende ende;
        bool ergebnis;
    };
    const Fall faelle[] = {
        {"OK", "Müller", "Geh eim!", Ok, true},
        {"OK leer", "", "", Ok, true}, // the login check refuses them, not the dialog
        {"Abbrechen", "Müller", "geheim", Abbrechen, false},
        {"Escape", "Müller", "geheim", Escape, false},
        // Enter in the user name goes on to the password, there it logs in
        {"Enter", "Müller", "geheim", Enter, true},
    };
    for (const Fall &f : faelle) {
        sobaldOffen([&f](TAnmeldungF &d) {
            if (f.ende == Enter) {
                QApplication::setActiveWindow(&d);
                d.Ed_Benutzer->setFocus();
                tippe(d.Ed_Benutzer, QString::fromUtf8(f.benutzer));
                QTest::keyClick(d.Ed_Benutzer, Qt::Key_Return);
                ASSERT_EQ(QApplication::focusWidget(), d.Ed_Password);
                tippe(d.Ed_Password, QString::fromUtf8(f.passwort));
                QTest::keyClick(d.Ed_Password, Qt::Key_Return);
                return;
            }
            tippe(d.Ed_Benutzer, QString::fromUtf8(f.benutzer));
            tippe(d.Ed_Password, QString::fromUtf8(f.passwort));
            switch (f.ende) {
            case Ok: d.Button_OK->click(); break;
            case Abbrechen: d.Button_Cancel->click(); break;
            case Escape: QTest::keyClick(&d, Qt::Key_Escape); break;
            case Enter: break;
            }
        });
        QString benutzer = QStringLiteral("vorher");
        QString passwort = QStringLiteral("vorher");
        EXPECT_EQ(TAnmeldungF::Abfragen(nullptr, benutzer, passwort), f.ergebnis) << f.name;
        EXPECT_EQ(benutzer, f.ergebnis ? QString::fromUtf8(f.benutzer) : QString()) << f.name;
        EXPECT_EQ(passwort, f.ergebnis ? QString::fromUtf8(f.passwort) : QString()) << f.name;
    }
}

TEST(Anmeldung, ZeigtDatumUndUhrzeitUndWartetAufDenBenutzernamen)
{
    TAnmeldungF d;
    const QDate heute = QDate::currentDate();
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Tarnholt-Quendra  Benutzeranmeldung"));
    EXPECT_EQ(d.windowHandle()->title(), d.windowTitle());
    // the window is wide enough for its whole title beside the title bar's
    // icon and buttons; the buttons stay inside it
    EXPECT_GE(d.width(), QFontMetrics(d.font()).horizontalAdvance(d.windowTitle()) + 150);
    EXPECT_LE(d.Button_Cancel->mapTo(&d, QPoint(d.Button_Cancel->width(), 0)).x(), d.width());
    EXPECT_FALSE(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(d.Button_OK->isDefault());
    EXPECT_EQ(d.Button_Cancel->text(), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(d.BitBtn_Std_Help->isVisible());
    // a test running over midnight reads the next day
    const QString datum = d.Ed_Datum->text();
    EXPECT_TRUE(datum == heute.toString(QStringLiteral("dd.MM.yyyy"))
                || datum == heute.addDays(1).toString(QStringLiteral("dd.MM.yyyy")))
        << datum.toStdString();
    QTime zeit;
    EXPECT_TRUE(qz::text::strToTime(d.Ed_Uhrzeit->text(), zeit)) << d.Ed_Uhrzeit->text().toStdString();
    EXPECT_EQ(d.Ed_Uhrzeit->text().size(), 8);
    for (QLineEdit *f : {d.Ed_Datum, d.Ed_Uhrzeit}) {
        EXPECT_FALSE(f->isEnabled());
        EXPECT_TRUE(f->isReadOnly());
        EXPECT_EQ(f->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(d.Ed_Password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.Ed_Password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, d.Ed_Password),
              int('*'));

    // the activation puts the focus on the user name, whichever field had it
    d.Ed_Password->setFocus();
    d.FormActivate();
    QApplication::processEvents();
    EXPECT_EQ(d.focusWidget(), d.Ed_Benutzer);
}

} // namespace
