#include "core/listenaenderung.h"

#include <exception>
#include <map>

namespace qz {

namespace {

struct Beobachterliste {
    std::map<int, Listenaenderung::Beobachter> beobachter;
    int naechste = 1;
};

Beobachterliste &liste()
{
    static Beobachterliste l;
    return l;
}

} // namespace

int Listenaenderung::Anmelden(Beobachter B)
{
    Beobachterliste &l = liste();
    const int nummer = l.naechste++;
    l.beobachter.emplace(nummer, std::move(B));
    return nummer;
}

void Listenaenderung::Abmelden(int Nummer)
{
    liste().beobachter.erase(Nummer);
}

void Listenaenderung::Melden(const QString &Tabelle)
{
    // a copy: an observer may sign off while it is told
    const std::map<int, Beobachter> beobachter = liste().beobachter;
    for (const auto &[nummer, b] : beobachter) {
        try {
            b(Tabelle);
        } catch (const std::exception &) {
            // the copy stays as it was until the next opening
        }
    }
}

} // namespace qz
