qz_test(test_contract SOURCES test_aufraeumen.cpp test_nachschlagelisten.cpp test_seiten.cpp test_erfassung.cpp
        DEPENDS qz_contract_ui qz_contract qz_lookup)
