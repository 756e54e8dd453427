#pragma once

// The settings pages of the main database ("Programmeinstellungen" with its
// sub-pages, and "Grundstücksmarktbericht"): one control per row of the
// central settings table, built from the table, filled when the database is
// opened and written back when it is closed.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;
class QWidget;

namespace qz::fb {
class Database;
}

namespace qz::dbwart {

struct Zentrale_Einstellung;

class TFrame_Programmeinstellungen : public QObject
{
    Q_OBJECT
public:
    // Builds the sub-pages into the page "Programmeinstellungen" and the rows
    // of the market report into its page (both without a layout yet).
    TFrame_Programmeinstellungen(QWidget *programmeinstellungen, QWidget *marktbericht);

    // The control of a row ("GRUPPE/KUERZEL"), the sub-page of a name.
    QWidget *Element(const QString &name) const { return m_elemente.value(name); }
    QWidget *Unterseite(const QString &name) const { return m_seiten.value(name); }

    // Every row from the database into its control.
    void Lesen(fb::Database &db);
    // Every control into its row; a key date that is no date is left alone
    // and named in the returned warnings. Nothing unless the last reading
    // came through whole (controls left at their defaults by a failed
    // reading would overwrite the stored values).
    QStringList Schreiben(fb::Database &db);

    // The third area entry after the NHK model (CB_NHKModellExit).
    void Setze_Flaechenbezeichnung();

    QTabWidget *PageControl_Einstellungen;
    QPushButton *cxBtnGrundstuecksregelgr;

private:
    void setzeWert(const Zentrale_Einstellung &e, const QString &wert);
    // Dependent controls follow their check boxes.
    void abhaengige();

    bool m_gelesen = false;
    QHash<QString, QWidget *> m_elemente;
    QHash<QString, QWidget *> m_seiten;
};

} // namespace qz::dbwart
