#pragma once

// Settings page "Gutachterausschuss": the four areas of the expert
// committee, each with its heading and its members (title and name,
// profession). The market report prints them.

#include "shell/settings/ui/teinstellungsseite.h"

#include <QStringList>

#include <array>

class QLineEdit;
class QToolButton;
namespace qz::data {
class DataSource;
class DBNavigator;
class DBTableView;
class MemoryDataSet;
} // namespace qz::data

class TS_Gutachterausschuss : public TEinstellungsseite
{
    Q_OBJECT
public:
    static constexpr int kBereiche = 4;

    TS_Gutachterausschuss(TEinstellungskontext &k, QWidget *parent = nullptr);

    void Beim_Zeigen() override;
    void Speichern() override;

    // The members of every area into their tables.
    void Lese_Gutachterausschuss();
    // Headings and members of every area into the settings.
    void Schreibe_Gutachterausschuss();
    // The professions the "Beruf" column offers (table N_INI_GAA_BERUF).
    const QStringList &Berufe() const { return m_berufe; }

    // The assistant button of an area (1..4): the member dialog on the
    // area's table, captioned with its heading.
    void Zusammensetzung(int bereich);

    struct Bereich {
        QLineEdit *Edit_Ueberschrift = nullptr;
        qz::data::MemoryDataSet *Tabelle = nullptr; // NAME, BERUF
        qz::data::DataSource *Quelle = nullptr;
        qz::data::DBTableView *Grid = nullptr;
        qz::data::DBNavigator *Navigator = nullptr;
        QToolButton *sbGAA = nullptr;
    };
    std::array<Bereich, kBereiche> Bereiche;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void Lese_Berufe();
    // Posts a pending row of the area's table.
    void Uebernehmen(Bereich &b);
    bool Loeschen_Bestaetigt() const;

    QStringList m_berufe;
};

TEinstellungsseite *Erzeuge_TS_Gutachterausschuss(TEinstellungskontext &k, QWidget *parent);
