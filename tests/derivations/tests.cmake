qz_test(test_derivations SOURCES test_indexschaetzung.cpp test_ableitungsdiagramm.cpp test_zinssatzmittel.cpp
        test_zweiparameterschaetzung.cpp test_sachwertfaktorstufen.cpp DEPENDS qz_derivations)
qz_test(test_derivations_db SOURCES test_bodenpreisindexableitung.cpp test_zinssatzmittel_db.cpp ableitungsdatenbank.h
        zinssatzdatenbank.h test_funktionsableitung_db.cpp funktionsdatenbank.h
        DEPENDS qz_derivations qz_landindex qz_search)
qz_test(test_derivations_fenster SOURCES test_derivations_fenster.cpp ableitungsdatenbank.h zinssatzdatenbank.h
        test_funktionsableitung_fenster.cpp funktionsdatenbank.h fensterbild.h
        DEPENDS qz_derivations_ui qz_search_ui)
