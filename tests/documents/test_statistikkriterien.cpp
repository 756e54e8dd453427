// The criteria windows of the reports to the upper committee and to the
// statistics bodies: what they hand to the reports, their refusals and the
// reports in the document dialog's table.
#include "core/mainf_anbindung.h"
#include "core/tdm_datenbanken.h"
#include "documents/ui/tform_texterzeugung_rtf.h"
#include "officialstats/ui/anbindung.h"
#include "officialstats/ui/tform_statistik_deutscher_staedtetag.h"
#include "officialstats/ui/tform_statistik_ogaa.h"
#include "officialstats/ui/tform_statistiken_bbr.h"
#include "officialstats/ui/tform_statistiken_gewos.h"
#include "tests/support/recordingdialogs.h"
#include "widgets/controls/ui/tbmdateedit.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The windows read the committee codes through the services; a central
// module that is not connected has them off.
TEST(Statistikkriterien, OGAAOptionenAusDenFeldern)
{
    TDM_Datenbanken zentrale;
    TForm_Statistik_OGAA f(zentrale.Dienste());
    EXPECT_EQ(f.windowTitle(), "Statistiken: OGAA");
    EXPECT_TRUE(f.rbGeeignetJa->isChecked());
    // With the committee codes off, the number range stays disabled and Kennung() answers -1.
    EXPECT_FALSE(f.SE_REG_NR_Von->isEnabled());
    EXPECT_FALSE(f.Kennungen_Aktiv());
    EXPECT_EQ(f.Kennung(), -1);
    f.SE_REG_Jahr_Von->setText(QStringLiteral("2020"));
    f.SE_REG_Jahr_Bis->setText(QStringLiteral("2021"));
    f.ED_Regierungsbezirk->setText(QStringLiteral("Detmold"));
    f.ED_Geschaeftsst->setText(QStringLiteral("Weilingen"));
    // rbGeeignetJa was checked at the start, so this shows that Optionen() reads the button as it
    // stands now and not the preset.
    f.rbGeeignetJaBedingt->setChecked(true);
    const auto o = f.Optionen();
    EXPECT_EQ(o.Reg_Jahr_Von, "2020");
    EXPECT_EQ(o.Reg_Jahr_Bis, "2021");
    // Ed_Von has not been touched yet, and an empty date field comes through as an invalid QDate.
    // The date is set only afterwards, and Optionen() has to be called again because o is a result
    // from before the change.
    EXPECT_FALSE(o.Von.isValid());
    EXPECT_TRUE(o.Geeignet_Ja_Bedingt);
    EXPECT_EQ(o.Regierungsbezirk, "Detmold");
    EXPECT_EQ(o.Geschaeftsst, "Weilingen");
    f.Ed_Von->SetDate(QDate(2020, 1, 1));
    EXPECT_EQ(f.Optionen().Von, QDate(2020, 1, 1));
}

TEST(Statistikkriterien, VorgabenDerFenster)
{
    TDM_Datenbanken zentrale;
    TForm_Statistiken_Gewos g(zentrale.Dienste());
    g.show();
    EXPECT_EQ(g.edtGeschaeftsjahr->text(), QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(g.rbGeeignetJaBedingt->isChecked());
    // Each line of the memo becomes its own list entry: "eins\nzwei" arrives as two strings.
    g.Memo_Bemerkungen->setPlainText(QStringLiteral("eins\nzwei"));
    g.txtPLZ->setText(QStringLiteral("34567"));
    EXPECT_EQ(g.Kriterien().Bemerkungen, (QStringList {QStringLiteral("eins"), QStringLiteral("zwei")}));
    EXPECT_EQ(g.Kriterien().PLZ, "34567");
    g.close();

    TForm_Statistiken_BBR b(zentrale.Dienste());
    // This window has not been shown, so the year must already be in the field after construction.
    EXPECT_EQ(b.Ed_Berichtsjahr->text(), QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(b.rbGeeignetJa->isChecked());

    TForm_Statistik_Deutscher_Staedtetag d(zentrale.Dienste());
    EXPECT_EQ(d.windowTitle(), "Statistiken: Deutscher Städtetag");
    // shown, the preset period reads as German dates: the focus is elsewhere
    d.show();
    // Showing only queues part of the work; the pending events have to run before the text is
    // read, as the way the date reads depends on the focus.
    QApplication::processEvents();
    EXPECT_EQ(d.Ed_Von->text(), QStringLiteral("01.01.") + QString::number(QDate::currentDate().year()));
    EXPECT_FALSE(d.Ed_Von->hasFocus());
    // The preset period runs from 1 January to today: on 15 March 2024 it would be 2024-01-01 to
    // 2024-03-15.
    EXPECT_EQ(d.Kriterien().Von, QDate(QDate::currentDate().year(), 1, 1));
    EXPECT_EQ(d.Kriterien().Bis, QDate::currentDate());
    EXPECT_TRUE(d.Kriterien().Geeignet_Ja_Bedingt);
    // If the box is not editable, setCurrentText() changes nothing unless the entry exists, so
    // "OST" must then be in its list.
    d.ED_Raum->setCurrentText(QStringLiteral("OST"));
    d.CB_Daten->setChecked(true);
    EXPECT_EQ(d.Kriterien().Raum, "OST");
    EXPECT_TRUE(d.Kriterien().Daten_Veraendert);
}

TEST(Statistikkriterien, BBRWeistUngueltigesJahrAb)
{
    TDM_Datenbanken zentrale;
    qz::test::RecordingDialogs dialogs;
    TForm_Statistiken_BBR b(zentrale.Dienste());
    // (showing puts the current year in)
    b.show();
    b.Ed_Berichtsjahr->setText(QStringLiteral("20x5"));
    // QDialog::done() normally hides the window. The refusal therefore shows in two ways: one
    // recorded message, and a window that is still visible with the input left to correct.
    b.done(QDialog::Accepted);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().text, "Sie haben eine ungültige Jahreszahl eingegeben.");
    EXPECT_TRUE(b.isVisible());
}

TEST(Statistikkriterien, BerichteImDokumentdialogUndImHauptfenster)
{
    qz::mainf::TMainF_Anbindung a;
    // The module is passed as a function, so DM_Datenbanken is read when a window needs it and not
    // at registration.
    qz::officialstats::Anbinden(a, [] { return DM_Datenbanken; });
    // count() comes first because operator[] would insert a missing name; the second half makes
    // sure the entry is not an empty function.
    for (const char *f : {"TForm_Statistik_OGAA", "TForm_Statistiken_Gewos", "TForm_Statistiken_BBR",
                          "TForm_Statistik_Deutscher_Staedtetag"})
        EXPECT_TRUE(a.Fenster.count(QString::fromLatin1(f)) && a.Fenster[QString::fromLatin1(f)]) << f;
    auto &g = TForm_Texterzeugung_RTF::Generatoren();
    // ASSERT instead of EXPECT, since the OGAA entry is called below and must not be empty.
    for (const char *n : {"Erzeuge_RTF_Dokument_OGAA", "Erzeuge_RTF_Dokument_GEWOS", "Erzeuge_RTF_Dokument_BBR",
                          "Erzeuge_RTF_Dokument_Staedtetag"})
        ASSERT_TRUE(g.count(QString::fromLatin1(n)) && g[QString::fromLatin1(n)]) << n;
    // without its criteria window a report writes nothing
    qz::test::RecordingDialogs dialogs;
    TForm_Texterzeugung_RTF d;
    g[QStringLiteral("Erzeuge_RTF_Dokument_OGAA")](d);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
