#pragma once

// A savepoint in the edit transaction of the open contract, set when a
// building dialog opens. The dialogs post their rows as the clerk works
// (a unit, a model, a surcharge list, a row of the itemised list), so a
// cancel of the edit buffer alone leaves those posts behind. Verwerfen
// rolls the transaction back to the savepoint and reads the given datasets
// again: every figure stands as it stood when the dialog opened. Behalten
// keeps what was written. Neither (a dialog that is freed unclosed) keeps it
// as well.

#include <functional>
#include <memory>
#include <vector>

#include <QString>

namespace qz {
class Datenbankdienst;
struct Dienste;
} // namespace qz
namespace qz::data {
class DataSet;
}

class Sicherungspunkt
{
public:
    // Rows being edited in the given datasets are posted first: they belong
    // to the window below the dialog, not to the dialog. After Verwerfen the
    // rows are browsed; the window below edits them again as it goes on.
    Sicherungspunkt(qz::Datenbankdienst &Datenbank, std::vector<qz::data::DataSet *> Mengen);
    ~Sicherungspunkt();
    Sicherungspunkt(const Sicherungspunkt &) = delete;
    Sicherungspunkt &operator=(const Sicherungspunkt &) = delete;

    void Behalten();
    void Verwerfen();
    const QString &Name() const { return m_name; }

    // The datasets of the open contract that the building dialogs write:
    // the buildings with their detail rows, the cost-approach row and the
    // land row.
    static std::vector<qz::data::DataSet *> Gebaeudemengen(qz::Dienste &Dienste);
    // A savepoint over those datasets; null (the cause logged) when it
    // cannot be set: the dialog then runs without one, and a cancel
    // discards its edit buffer only.
    static std::unique_ptr<Sicherungspunkt> Setzen(qz::Dienste &Dienste);
    // Keeps (Ok) or discards what was written since; a failure is logged.
    void Abschliessen(bool Ok);
    // Runs a dialog (its exec) under a savepoint over those datasets: a
    // result other than 1 (OK) discards all it wrote. On a read-only
    // contract it only runs the dialog.
    static int Ausfuehren(qz::Dienste &Dienste, const std::function<int()> &Dialog);

private:
    void Anweisung(const QString &Sql);
    qz::Datenbankdienst &m_datenbank;
    std::vector<qz::data::DataSet *> m_mengen;
    QString m_name;
    bool m_offen = false;
};
