"""Taxa of the demo checklists (see README.md: for trying the program, not a reference).

GENERA: genus -> (family, subfamily, tribe, subtribe, genus author)
SUBGENERA: "Genus/Subgenus" -> subgenus author (a subgenus named as its genus takes the genus author)
ITALIAN: genus | subgenus | species | species author | subspecies ("=" nominotypical) |
         subspecies author | flags (E endemic to Italy, M also beyond Europe, S synonym) |
         regions (presets and fields; "-x" drops, "?x" doubtful) | holding "numero;males;females;offer;box"
WORLD:   genus | subgenus | species | subspecies ("=" nominotypical) | author | area (E Europe, M elsewhere)
NOTES:   collection name -> the user's note on the taxon (collnote)
LOTS:    collection name | region | its presence field | province | municipality | label | lat | long |
         habitat | capture | number | date | collector | box
"""

CI, CA = "Cicindelidae", "Carabidae"

GENERA = {
    # Cicindelidae
    "Cicindela": (CI, "Cicindelinae", "Cicindelini", "Cicindelina", "Linnaeus, 1758"),
    "Cylindera": (CI, "Cicindelinae", "Cicindelini", "Cicindelina", "Westwood, 1831"),
    "Calomera": (CI, "Cicindelinae", "Cicindelini", "Cicindelina", "Motschulsky, 1862"),
    "Lophyra": (CI, "Cicindelinae", "Cicindelini", "Cicindelina", "Motschulsky, 1859"),
    "Cephalota": (CI, "Cicindelinae", "Cicindelini", "Cicindelina", "Dokhtouroff, 1883"),
    "Myriochila": (CI, "Cicindelinae", "Cicindelini", "Cicindelina", "Motschulsky, 1858"),
    "Cicindelidia": (CI, "Cicindelinae", "Cicindelini", "Cicindelina", "Rivalier, 1954"),
    "Ellipsoptera": (CI, "Cicindelinae", "Cicindelini", "Cicindelina", "Dokhtouroff, 1883"),
    "Habroscelimorpha": (CI, "Cicindelinae", "Cicindelini", "Cicindelina", "Dokhtouroff, 1883"),
    "Cosmodela": (CI, "Cicindelinae", "Cicindelini", "Cicindelina", "Rivalier, 1961"),
    "Therates": (CI, "Cicindelinae", "Cicindelini", "Theratina", "Latreille, 1816"),
    "Tricondyla": (CI, "Cicindelinae", "Collyridini", "Tricondylina", "Latreille, 1822"),
    "Manticora": (CI, "Cicindelinae", "Manticorini", "", "Fabricius, 1792"),
    "Tetracha": (CI, "Cicindelinae", "Megacephalini", "", "Hope, 1838"),
    "Megacephala": (CI, "Cicindelinae", "Megacephalini", "", "Latreille, 1802"),
    "Omus": (CI, "Cicindelinae", "Omini", "", "Eschscholtz, 1829"),
    "Amblycheila": (CI, "Cicindelinae", "Omini", "", "Say, 1829"),
    # Carabidae: Carabinae
    "Carabus": (CA, "Carabinae", "Carabini", "Carabina", "Linnaeus, 1758"),
    "Calosoma": (CA, "Carabinae", "Carabini", "Calosomina", "Weber, 1801"),
    "Ceroglossus": (CA, "Carabinae", "Carabini", "Ceroglossina", "Solier, 1848"),
    "Cychrus": (CA, "Carabinae", "Cychrini", "", "Fabricius, 1794"),
    "Scaphinotus": (CA, "Carabinae", "Cychrini", "", "Dejean, 1826"),
    "Sphaeroderus": (CA, "Carabinae", "Cychrini", "", "Dejean, 1826"),
    "Pamborus": (CA, "Carabinae", "Pamborini", "", "Latreille, 1812"),
    # Nebriinae
    "Nebria": (CA, "Nebriinae", "Nebriini", "", "Latreille, 1802"),
    "Leistus": (CA, "Nebriinae", "Nebriini", "", "Frölich, 1799"),
    "Pelophila": (CA, "Nebriinae", "Nebriini", "", "Dejean, 1821"),
    "Notiophilus": (CA, "Nebriinae", "Notiophilini", "", "Duméril, 1805"),
    # Elaphrinae, Omophroninae, Loricerinae
    "Elaphrus": (CA, "Elaphrinae", "Elaphrini", "", "Fabricius, 1775"),
    "Blethisa": (CA, "Elaphrinae", "Elaphrini", "", "Bonelli, 1810"),
    "Omophron": (CA, "Omophroninae", "Omophronini", "", "Latreille, 1802"),
    "Loricera": (CA, "Loricerinae", "Loricerini", "", "Latreille, 1802"),
    # Scaritinae, Siagoninae, Broscinae
    "Scarites": (CA, "Scaritinae", "Scaritini", "Scaritina", "Fabricius, 1775"),
    "Distichus": (CA, "Scaritinae", "Scaritini", "Scaritina", "Motschulsky, 1858"),
    "Pasimachus": (CA, "Scaritinae", "Scaritini", "Pasimachina", "Bonelli, 1813"),
    "Clivina": (CA, "Scaritinae", "Clivinini", "Clivinina", "Latreille, 1802"),
    "Dyschirius": (CA, "Scaritinae", "Dyschiriini", "", "Bonelli, 1810"),
    "Siagona": (CA, "Siagoninae", "Siagonini", "", "Latreille, 1804"),
    "Broscus": (CA, "Broscinae", "Broscini", "Broscina", "Panzer, 1813"),
    "Miscodera": (CA, "Broscinae", "Broscini", "Broscina", "Eschscholtz, 1830"),
    # Trechinae
    "Trechus": (CA, "Trechinae", "Trechini", "Trechina", "Clairville, 1806"),
    "Duvalius": (CA, "Trechinae", "Trechini", "Trechina", "Delarouzée, 1859"),
    "Trechoblemus": (CA, "Trechinae", "Trechini", "Trechina", "Ganglbauer, 1891"),
    "Perileptus": (CA, "Trechinae", "Trechini", "Perileptina", "Schaum, 1860"),
    "Thalassophilus": (CA, "Trechinae", "Trechini", "Trechina", "Wollaston, 1854"),
    "Bembidion": (CA, "Trechinae", "Bembidiini", "Bembidiina", "Latreille, 1802"),
    "Asaphidion": (CA, "Trechinae", "Bembidiini", "Bembidiina", "Gozis, 1886"),
    "Ocys": (CA, "Trechinae", "Bembidiini", "Bembidiina", "Stephens, 1828"),
    "Tachys": (CA, "Trechinae", "Bembidiini", "Tachyina", "Dejean, 1821"),
    "Porotachys": (CA, "Trechinae", "Bembidiini", "Tachyina", "Netolitzky, 1914"),
    "Elaphropus": (CA, "Trechinae", "Bembidiini", "Tachyina", "Motschulsky, 1839"),
    "Tachyta": (CA, "Trechinae", "Bembidiini", "Tachyina", "Kirby, 1837"),
    # Patrobinae
    "Patrobus": (CA, "Patrobinae", "Patrobini", "", "Dejean, 1821"),
    # Pterostichinae
    "Pterostichus": (CA, "Pterostichinae", "Pterostichini", "Pterostichina", "Bonelli, 1810"),
    "Poecilus": (CA, "Pterostichinae", "Pterostichini", "Pterostichina", "Bonelli, 1810"),
    "Stomis": (CA, "Pterostichinae", "Pterostichini", "Pterostichina", "Clairville, 1806"),
    "Abax": (CA, "Pterostichinae", "Pterostichini", "Molopina", "Bonelli, 1810"),
    "Percus": (CA, "Pterostichinae", "Pterostichini", "Molopina", "Bonelli, 1810"),
    "Molops": (CA, "Pterostichinae", "Pterostichini", "Molopina", "Bonelli, 1810"),
    "Laemostenus": (CA, "Pterostichinae", "Sphodrini", "Sphodrina", "Bonelli, 1810"),
    "Sphodrus": (CA, "Pterostichinae", "Sphodrini", "Sphodrina", "Clairville, 1806"),
    "Calathus": (CA, "Pterostichinae", "Sphodrini", "Calathina", "Bonelli, 1810"),
    "Synuchus": (CA, "Pterostichinae", "Sphodrini", "Synuchina", "Gyllenhal, 1810"),
    "Dolichus": (CA, "Pterostichinae", "Sphodrini", "Dolichina", "Bonelli, 1810"),
    "Zabrus": (CA, "Pterostichinae", "Zabrini", "Zabrina", "Clairville, 1806"),
    "Amara": (CA, "Pterostichinae", "Zabrini", "Amarina", "Bonelli, 1810"),
    # Platyninae
    "Agonum": (CA, "Platyninae", "Platynini", "", "Bonelli, 1810"),
    "Platynus": (CA, "Platyninae", "Platynini", "", "Bonelli, 1810"),
    "Limodromus": (CA, "Platyninae", "Platynini", "", "Motschulsky, 1850"),
    "Anchomenus": (CA, "Platyninae", "Platynini", "", "Bonelli, 1810"),
    "Paranchus": (CA, "Platyninae", "Platynini", "", "Lindroth, 1974"),
    "Oxypselaphus": (CA, "Platyninae", "Platynini", "", "Chaudoir, 1843"),
    "Olisthopus": (CA, "Platyninae", "Platynini", "", "Dejean, 1828"),
    # Harpalinae
    "Harpalus": (CA, "Harpalinae", "Harpalini", "Harpalina", "Latreille, 1802"),
    "Ophonus": (CA, "Harpalinae", "Harpalini", "Harpalina", "Dejean, 1821"),
    "Parophonus": (CA, "Harpalinae", "Harpalini", "Harpalina", "Ganglbauer, 1891"),
    "Acinopus": (CA, "Harpalinae", "Harpalini", "Harpalina", "Dejean, 1821"),
    "Ditomus": (CA, "Harpalinae", "Harpalini", "Ditomina", "Bonelli, 1810"),
    "Anisodactylus": (CA, "Harpalinae", "Harpalini", "Anisodactylina", "Dejean, 1829"),
    "Diachromus": (CA, "Harpalinae", "Harpalini", "Anisodactylina", "Erichson, 1837"),
    "Stenolophus": (CA, "Harpalinae", "Harpalini", "Stenolophina", "Dejean, 1821"),
    "Bradycellus": (CA, "Harpalinae", "Harpalini", "Stenolophina", "Erichson, 1837"),
    "Acupalpus": (CA, "Harpalinae", "Harpalini", "Stenolophina", "Latreille, 1829"),
    # Licininae
    "Licinus": (CA, "Licininae", "Licinini", "Licinina", "Latreille, 1802"),
    "Badister": (CA, "Licininae", "Licinini", "Dicaelina", "Clairville, 1806"),
    "Dicaelus": (CA, "Licininae", "Licinini", "Dicaelina", "Bonelli, 1813"),
    "Chlaenius": (CA, "Licininae", "Chlaeniini", "Chlaeniina", "Bonelli, 1810"),
    "Epomis": (CA, "Licininae", "Chlaeniini", "Chlaeniina", "Bonelli, 1810"),
    "Callistus": (CA, "Licininae", "Chlaeniini", "Callistina", "Bonelli, 1810"),
    "Oodes": (CA, "Licininae", "Oodini", "", "Bonelli, 1810"),
    # Panagaeinae
    "Panagaeus": (CA, "Panagaeinae", "Panagaeini", "", "Latreille, 1802"),
    # Lebiinae
    "Lebia": (CA, "Lebiinae", "Lebiini", "Lebiina", "Latreille, 1802"),
    "Cymindis": (CA, "Lebiinae", "Lebiini", "Cymindidina", "Latreille, 1806"),
    "Demetrias": (CA, "Lebiinae", "Lebiini", "Dromiina", "Bonelli, 1810"),
    "Dromius": (CA, "Lebiinae", "Lebiini", "Dromiina", "Bonelli, 1810"),
    "Calodromius": (CA, "Lebiinae", "Lebiini", "Dromiina", "Reitter, 1905"),
    "Paradromius": (CA, "Lebiinae", "Lebiini", "Dromiina", "Fowler, 1887"),
    "Microlestes": (CA, "Lebiinae", "Lebiini", "Dromiina", "Schmidt-Goebel, 1846"),
    "Syntomus": (CA, "Lebiinae", "Lebiini", "Dromiina", "Hope, 1838"),
    # Dryptinae
    "Drypta": (CA, "Dryptinae", "Dryptini", "", "Latreille, 1796"),
    "Zuphium": (CA, "Dryptinae", "Zuphiini", "", "Latreille, 1806"),
    "Polistichus": (CA, "Dryptinae", "Zuphiini", "", "Bonelli, 1810"),
    # Brachininae
    "Brachinus": (CA, "Brachininae", "Brachinini", "Brachinina", "Weber, 1801"),
    "Aptinus": (CA, "Brachininae", "Brachinini", "Brachinina", "Bonelli, 1810"),
    "Pheropsophus": (CA, "Brachininae", "Brachinini", "Pheropsophina", "Solier, 1833"),
    # world-only genera
    "Aphaenops": (CA, "Trechinae", "Trechini", "Trechina", "Bonvouloir, 1861"),
    "Anthia": (CA, "Anthiinae", "Anthiini", "", "Weber, 1801"),
    "Thermophilum": (CA, "Anthiinae", "Anthiini", "", "Basilewsky, 1950"),
    "Graphipterus": (CA, "Graphipterinae", "Graphipterini", "", "Latreille, 1802"),
    "Helluo": (CA, "Helluoninae", "Helluonini", "", "Bonelli, 1813"),
    "Helluomorphoides": (CA, "Helluoninae", "Helluonini", "", "Ball, 1951"),
    "Galerita": (CA, "Dryptinae", "Galeritini", "", "Fabricius, 1801"),
    "Calleida": (CA, "Lebiinae", "Lebiini", "Calleidina", "Latreille & Dejean, 1824"),
    "Mormolyce": (CA, "Lebiinae", "Lebiini", "Pericalina", "Hagenbach, 1825"),
    "Tefflus": (CA, "Panagaeinae", "Panagaeini", "", "Latreille, 1829"),
    "Paussus": (CA, "Paussinae", "Paussini", "", "Linnaeus, 1775"),
    "Metrius": (CA, "Paussinae", "Metriini", "", "Eschscholtz, 1829"),
}

SUBGENERA = {
    "Cicindela/Cicindela": "Linnaeus, 1758",
    "Cylindera/Eugrapha": "Rivalier, 1950",
    "Cephalota/Taenidia": "Rivalier, 1950",
    "Carabus/Megodontus": "Solier, 1848",
    "Carabus/Chrysocarabus": "Thomson, 1875",
    "Carabus/Orinocarabus": "Kraatz, 1878",
    "Carabus/Platycarabus": "Morawitz, 1886",
    "Carabus/Chaetocarabus": "Thomson, 1875",
    "Carabus/Procrustes": "Bonelli, 1810",
    "Carabus/Tomocarabus": "Reitter, 1896",
    "Carabus/Eucarabus": "Géhin, 1885",
    "Carabus/Archicarabus": "Seidlitz, 1887",
    "Carabus/Oreocarabus": "Géhin, 1876",
    "Carabus/Macrothorax": "Desmarest, 1850",
    "Carabus/Autocarabus": "Seidlitz, 1887",
    "Calosoma/Campalita": "Motschulsky, 1866",
    "Nebria/Alpaeus": "Bonelli, 1810",
    "Nebria/Nebriola": "Daniel, 1903",
    "Nebria/Eunebria": "Jeannel, 1937",
    "Dyschirius/Dyschiriodes": "Jeannel, 1941",
    "Bembidion/Metallina": "Motschulsky, 1850",
    "Bembidion/Philochthus": "Stephens, 1828",
    "Bembidion/Peryphus": "Dejean, 1821",
    "Bembidion/Notaphus": "Dejean, 1821",
    "Bembidion/Emphanes": "Motschulsky, 1850",
    "Bembidion/Trepanes": "Motschulsky, 1864",
    "Bembidion/Testedium": "Motschulsky, 1864",
    "Bembidion/Princidium": "Motschulsky, 1864",
    "Bembidion/Bembidionetolitzkya": "Strand, 1929",
    "Bembidion/Phyla": "Motschulsky, 1844",
    "Bembidion/Semicampa": "Netolitzky, 1910",
    "Bembidion/Neja": "Motschulsky, 1864",
    "Bembidion/Talanes": "Motschulsky, 1864",
    "Pterostichus/Oreophilus": "Chaudoir, 1838",
    "Pterostichus/Platysma": "Bonelli, 1810",
    "Pterostichus/Morphnosoma": "Lutshnik, 1915",
    "Pterostichus/Bothriopterus": "Chaudoir, 1835",
    "Pterostichus/Phonias": "Gozis, 1886",
    "Pterostichus/Argutor": "Dejean, 1821",
    "Pterostichus/Pseudomaseus": "Chaudoir, 1838",
    "Pterostichus/Cheporus": "Chaudoir, 1838",
    "Pterostichus/Haptoderus": "Chaudoir, 1838",
    "Pterostichus/Feronidius": "Jeannel, 1942",
    "Pterostichus/Adelosia": "Stephens, 1835",
    "Laemostenus/Pristonychus": "Dejean, 1828",
    "Amara/Celia": "Zimmermann, 1832",
    "Amara/Bradytus": "Stephens, 1827",
    "Amara/Percosia": "Zimmermann, 1832",
    "Amara/Curtonotus": "Stephens, 1827",
    "Amara/Paracelia": "Bedel, 1899",
    "Agonum/Europhilus": "Chaudoir, 1859",
    "Harpalus/Pseudoophonus": "Motschulsky, 1844",
    "Harpalus/Semiophonus": "Schauberger, 1933",
    "Ophonus/Metophonus": "Bedel, 1897",
    "Chlaenius/Chlaeniellus": "Reitter, 1908",
    "Chlaenius/Dinodes": "Bonelli, 1810",
    "Brachinus/Brachynidius": "Reitter, 1919",
}

ITALIAN = """
# Cicindelidae
Cicindela|Cicindela|campestris|Linnaeus, 1758|=||M|CONT|++;;;;A01
Cicindela|Cicindela|campestris|Linnaeus, 1758|saphyrina|Gené, 1836||sar
Cicindela|Cicindela|hybrida|Linnaeus, 1758|||M|N emilrom ?tosc
Cicindela|Cicindela|majalis|Mandl, 1935||||piem lomb trent ven
Cicindela|Cicindela|sylvicola|Dejean, 1822||||N ?lig
Cicindela|Cicindela|gallica|Brullé, 1834||||valdao piem lomb trent ven fvg
Cicindela|Cicindela|sylvatica|Linnaeus, 1758|||M|?piem trent ven fvg
Cylindera||germanica|(Linnaeus, 1758)|||M|CONT -valdao -basil ?calab
Cylindera|Eugrapha|trisignata|(Dejean, 1822)|||M|ven fvg emilrom tosc lazio puglia sic sar
Cylindera|Eugrapha|arenaria|(Fuesslin, 1775)|=||M|tosc lazio camp puglia calab sic
Cylindera|Eugrapha|arenaria|(Fuesslin, 1775)|viennensis|(Schrank, 1781)|M|piem lomb ven fvg emilrom
Calomera||littoralis|(Fabricius, 1787)|||M|ven fvg emilrom tosc mar lazio abr mol camp puglia basil calab sic sar
Calomera||aphrodisia|(Baudi di Selve, 1864)|||M|sic sar ?calab
Lophyra||flexuosa|(Fabricius, 1787)|||M|lazio camp puglia calab sic sar
Cephalota|Taenidia|circumdata|(Dejean, 1822)|||M|puglia sic sar
Myriochila||melancholica|(Fabricius, 1798)|||M|sic sar ?calab
# Carabinae
Carabus|Carabus|granulatus|Linnaeus, 1758|=||M|NL ?emilrom
Carabus|Carabus|granulatus|Linnaeus, 1758|interstitialis|Duftschmid, 1812||PEN -puglia
Carabus|Carabus|cancellatus|Illiger, 1798|=||M|piem lomb ?trent
Carabus|Carabus|cancellatus|Illiger, 1798|emarginatus|Duftschmid, 1812||trent ven fvg
Carabus|Megodontus|germarii|Sturm, 1815|=|||fvg ven
Carabus|Megodontus|germarii|Sturm, 1815|neesii|Hoppe & Hornschuch, 1825||trent ven fvg
Carabus|Megodontus|germarii|Sturm, 1815|fiorii|Born, 1901|E|tosc umb mar lazio abr mol|12;7;5;;A04
Carabus|Megodontus|germarii|Sturm, 1815|picenus|Villa & Villa, 1838|E|emilrom tosc mar ?umb
Carabus|Chrysocarabus|olympiae|Sella, 1855|||E|piem|3;2;1;;A12
Carabus|Chrysocarabus|solieri|Dejean, 1826||||piem lig
Carabus|Orinocarabus|concolor|Fabricius, 1792||||valdao piem
Carabus|Orinocarabus|fairmairei|Thomson, 1875||||piem lig
Carabus|Orinocarabus|heteromorphus|K. Daniel, 1896|||E|piem
Carabus|Orinocarabus|putzeysianus|Géhin, 1876|||E|piem lig
Carabus|Orinocarabus|castanopterus|Villa & Villa, 1833|||E|lomb trent
Carabus|Orinocarabus|bertolinii|Kraatz, 1878|||E|trent ven
Carabus|Orinocarabus|carinthiacus|Sturm, 1815||||ven fvg
Carabus|Orinocarabus|alpestris|Sturm, 1815||||trent ven fvg
Carabus|Platycarabus|creutzeri|Fabricius, 1801|=|||lomb trent ven
Carabus|Platycarabus|creutzeri|Fabricius, 1801|kircheri|Germar, 1824||fvg
Carabus|Platycarabus|depressus|Bonelli, 1810||||valdao piem lomb ?trent
Carabus|Platycarabus|fabricii|Duftschmid, 1812||||trent ven fvg
Carabus|Platycarabus|irregularis|Fabricius, 1792||||trent ven fvg
Carabus|Chaetocarabus|intricatus|Linnaeus, 1761|||M|CONT -puglia ?sic
Carabus|Chaetocarabus|lefebvrei|Dejean, 1826|=||E|sic
Carabus|Chaetocarabus|lefebvrei|Dejean, 1826|bayardi|Solier, 1835|E|basil calab|2;1;1;;A05
Carabus|Procrustes|coriaceus|Linnaeus, 1758|||M|CONT
Carabus|Tomocarabus|convexus|Fabricius, 1775|=||M|NL
Carabus|Tomocarabus|convexus|Fabricius, 1775|dilatatus|Dejean, 1826||APP
Carabus|Eucarabus|italicus|Dejean, 1826||||piem lomb ven emilrom tosc
Carabus|Eucarabus|ulrichii|Germar, 1824||||fvg ?ven
Carabus|Archicarabus|nemoralis|O.F. Müller, 1764||||N
Carabus|Archicarabus|monticola|Dejean, 1826||||valdao piem lig
Carabus|Archicarabus|rossii|Dejean, 1826|||E|APP ?puglia|4;2;2;;A06
Carabus|Archicarabus|alysidotus|Illiger, 1798||||lig emilrom tosc umb lazio
Carabus|Oreocarabus|hortensis|Linnaeus, 1758||||trent ven fvg
Carabus|Oreocarabus|glabratus|Paykull, 1790||||N
Carabus|Macrothorax|morbillosus|Fabricius, 1792|||M|sic sar
Carabus|Macrothorax|planatus|Chaudoir, 1843|||E|sic
Carabus|Autocarabus|auratus|Linnaeus, 1761||||?piem ?lig
Calosoma|Calosoma|sycophanta|(Linnaeus, 1758)|||M|ALL|5;3;2;;B01
Calosoma|Calosoma|inquisitor|(Linnaeus, 1758)|||M|ALL -puglia
Calosoma|Campalita|maderae|(Fabricius, 1775)|||M|emilrom tosc lazio camp puglia calab sic sar
Calosoma|Campalita|auropunctatum|(Herbst, 1784)|||M|NL emilrom tosc puglia
Cychrus||italicus|Bonelli, 1810|||E|NL APP|1;1;;;B02
Cychrus||attenuatus|(Fabricius, 1792)||||N
Cychrus||angustatus|Hoppe & Hornschuch, 1825||||trent ven fvg
Cychrus||caraboides|(Linnaeus, 1758)||||valdao piem lomb trent
Cychrus||cordicollis|Chaudoir, 1835||||valdao piem
Cychrus||schmidti|Chaudoir, 1837||||fvg
# Nebriinae
Nebria|Nebria|brevicollis|(Fabricius, 1792)|||M|ALL|+;;;;B03
Nebria|Nebria|psammodes|(P. Rossi, 1792)||||CONT -valdao -trent sic
Nebria|Nebria|complanata|(Linnaeus, 1767)|||M|lig tosc lazio camp calab sic sar
Nebria|Nebria|livida|(Linnaeus, 1758)|||M|?ven
Nebria|Eunebria|picicornis|(Fabricius, 1801)||||N emilrom
Nebria|Alpaeus|castanea|(Bonelli, 1810)||||N
Nebria|Alpaeus|germarii|Heer, 1837||||lomb trent ven fvg
Nebria|Alpaeus|jockischii|Sturm, 1815||||N
Nebria|Alpaeus|crenatostriata|Bassi, 1834||||valdao piem
Nebria|Nebriola|laticollis|Dejean, 1826||||valdao piem lig
Nebria|Nebriola|cordicollis|Chaudoir, 1837||||valdao piem
Nebria|Nebriola|fontinalis|K. Daniel & J. Daniel, 1890|||E|piem lig
Leistus||spinibarbis|(Fabricius, 1775)|||M|CONT
Leistus||fulvibarbis|Dejean, 1826|||M|CONT -puglia sic sar
Leistus||rufomarginatus|(Duftschmid, 1812)||||N emilrom tosc
Leistus||piceus|Frölich, 1799||||N
Leistus||nitidus|(Duftschmid, 1812)||||N ?emilrom
Leistus||ferrugineus|(Linnaeus, 1758)|||M|CONT
Notiophilus||biguttatus|(Fabricius, 1779)|||M|ALL
Notiophilus||rufipes|Curtis, 1829||||CONT -puglia
Notiophilus||aquaticus|(Linnaeus, 1758)|||M|N
Notiophilus||palustris|(Duftschmid, 1812)|||M|NL emilrom tosc
Notiophilus||substriatus|G.R. Waterhouse, 1833||||NL APP sic sar
Notiophilus||germinyi|Fauvel, 1863||||N
Notiophilus||quadripunctatus|Dejean, 1826||||lig tosc lazio camp calab sic sar
# Elaphrinae, Omophroninae, Loricerinae
Elaphrus||riparius|(Linnaeus, 1758)|||M|NL emilrom tosc
Elaphrus||cupreus|Duftschmid, 1812|||M|N emilrom tosc
Elaphrus||uliginosus|Fabricius, 1792|||M|piem lomb ven
Elaphrus||aureus|P. Müller, 1821||||N emilrom ?tosc
Elaphrus||ullrichii|W. Redtenbacher, 1842||||N emilrom tosc lazio abr camp calab
Omophron||limbatum|(Fabricius, 1777)|||M|CONT -valdao sic sar
Loricera||pilicornis|(Fabricius, 1775)|||M|CONT -puglia sic
# Scaritinae, Siagoninae, Broscinae
Scarites||buparius|(Forster, 1771)|||M|lig tosc lazio camp puglia calab sic sar
Scarites||laevigatus|Fabricius, 1792|||M|lig tosc lazio camp puglia basil calab sic sar
Scarites||terricola|Bonelli, 1813|||M|ven emilrom tosc mar lazio puglia sic sar
Distichus||planus|(Bonelli, 1813)|||M|lig tosc lazio camp puglia calab sic sar
Clivina||fossor|(Linnaeus, 1758)|||M|CONT
Clivina||collaris|(Herbst, 1784)|||M|CONT -puglia sic sar
Clivina||ypsilon|Dejean, 1829|||M|ven emilrom tosc lazio puglia sic sar
Dyschirius|Dyschirius|thoracicus|(P. Rossi, 1790)|||M|NL emilrom tosc lazio ?camp
Dyschirius|Dyschirius|numidicus|Putzeys, 1846|||M|tosc lazio camp puglia sic sar
Dyschirius|Dyschirius|obscurus|(Gyllenhal, 1827)|||M|piem ven emilrom
Dyschirius|Dyschiriodes|globosus|(Herbst, 1784)|||M|CONT
Dyschirius|Dyschiriodes|aeneus|(Dejean, 1825)|||M|CONT -valdao sic sar
Dyschirius|Dyschiriodes|nitidus|(Dejean, 1825)|||M|N emilrom tosc
Dyschirius|Dyschiriodes|chalceus|Erichson, 1837|||M|ven fvg emilrom tosc puglia sar
Dyschirius|Dyschiriodes|salinus|Schaum, 1843|||M|ven fvg emilrom tosc lazio puglia sic sar
Dyschirius|Dyschiriodes|politus|(Dejean, 1825)||||NL emilrom
Dyschirius|Dyschiriodes|intermedius|Putzeys, 1846|||M|N emilrom tosc
Dyschirius|Dyschiriodes|semistriatus|(Dejean, 1825)||||ven emilrom tosc ?lazio
Siagona||europaea|Dejean, 1826|||M|calab sic sar
Broscus||cephalotes|(Linnaeus, 1758)|||M|NL emilrom tosc lazio ?camp
Broscus||politus|(Dejean, 1828)|||M|sic sar
# Trechinae
Trechus||quadristriatus|(Schrank, 1781)|||M|ALL
Trechus||obtusus|Erichson, 1837|||M|CONT -puglia sic sar
Trechus||fairmairei|Pandellé, 1867||||valdao piem lig
Trechus||rotundipennis|(Duftschmid, 1812)||||trent ven fvg
Trechus||pertyi|Heer, 1837||||lomb trent
Trechus||glacialis|Heer, 1837||||valdao piem lomb
Trechus||laevipes|Jeannel, 1927||||valdao piem
Trechus||modestus|Putzeys, 1874|||E|lomb
Trechus||lepontinus|Ganglbauer, 1891||||piem lomb
Trechus||italicus|K. Daniel & J. Daniel, 1898|||E|abr
Duvalius||longhii|(Comolli, 1837)|||E|lomb
Duvalius||baldensis|(Putzeys, 1870)|||E|ven trent
Duvalius||carantii|(Sella, 1874)|||E|piem
Trechoblemus||micros|(Herbst, 1784)|||M|N emilrom tosc
Perileptus||areolatus|(Creutzer, 1799)|||M|CONT sic sar
Thalassophilus||longicornis|(Sturm, 1825)||||N emilrom tosc
Bembidion|Bembidion|quadrimaculatum|(Linnaeus, 1761)|||M|CONT sic
Bembidion|Metallina|lampros|(Herbst, 1784)|||M|CONT
Bembidion|Metallina|properans|(Stephens, 1828)|||M|CONT -puglia
Bembidion|Philochthus|guttula|(Fabricius, 1792)|||M|CONT
Bembidion|Philochthus|lunulatum|(Geoffroy, 1785)|||M|CONT sic sar
Bembidion|Philochthus|aeneum|Germar, 1824|||M|ven fvg emilrom tosc lazio puglia sic sar
Bembidion|Peryphus|tetracolum|Say, 1823|||M|CONT
Bembidion|Peryphus|femoratum|Sturm, 1825|||M|CONT sic
Bembidion|Peryphus|ustulatum|(Linnaeus, 1758)|||M|NL emilrom tosc
Bembidion|Notaphus|varium|(Olivier, 1795)|||M|ALL
Bembidion|Notaphus|dentellum|(Thunberg, 1787)|||M|N emilrom ?tosc
Bembidion|Notaphus|ephippium|(Marsham, 1802)|||M|ven fvg emilrom tosc lazio puglia sic sar
Bembidion|Emphanes|tenellum|Erichson, 1837|||M|ven emilrom tosc puglia sar
Bembidion|Trepanes|articulatum|(Panzer, 1796)|||M|CONT sic
Bembidion|Trepanes|octomaculatum|(Goeze, 1777)|||M|N emilrom tosc lazio
Bembidion|Testedium|bipunctatum|(Linnaeus, 1761)|||M|valdao piem lomb trent
Bembidion|Princidium|punctulatum|Drapiez, 1821|||M|CONT sic
Bembidion|Bembidionetolitzkya|fasciolatum|(Duftschmid, 1812)||||NL APP
Bembidion|Bembidionetolitzkya|ascendens|K. Daniel, 1902||||N emilrom tosc
Bembidion|Bembidionetolitzkya|tibiale|(Duftschmid, 1812)||||NL APP sic
Bembidion|Bembidionetolitzkya|geniculatum|Heer, 1837||||N
Bembidion|Phyla|obtusum|Audinet-Serville, 1821|||M|CONT sic sar
Bembidion|Semicampa|gilvipes|Sturm, 1825||||N emilrom
Bembidion|Neja|ambiguum|Dejean, 1831|||M|lig tosc lazio camp calab sic sar
Bembidion|Talanes|aspericolle|(Germar, 1812)|||M|ven emilrom puglia sic sar
Asaphidion||flavipes|(Linnaeus, 1761)|||M|CONT
Asaphidion||curtum|(Heyden, 1870)||||CONT sic
Asaphidion||stierlini|(Heyden, 1880)||||CONT sic sar
Ocys||harpaloides|(Audinet-Serville, 1821)|||M|CONT sic sar
Tachys||bistriatus|(Duftschmid, 1812)|||M|CONT sic sar
Tachys||scutellaris|Stephens, 1828|||M|ven emilrom tosc puglia sic sar
Porotachys||bisulcatus|(Nicolai, 1822)|||M|N emilrom tosc lazio
Elaphropus||quadrisignatus|(Duftschmid, 1812)|||M|NL APP sic
Tachyta||nana|(Gyllenhal, 1810)|||M|N ?emilrom
Patrobus||atrorufus|(Strøm, 1768)|||M|N
# Pterostichinae
Pterostichus|Pterostichus|fasciatopunctatus|(Creutzer, 1799)||||N emilrom tosc
Pterostichus|Pterostichus|cristatus|(L. Dufour, 1820)||||piem lig
Pterostichus|Oreophilus|multipunctatus|(Dejean, 1828)||||valdao piem lomb trent
Pterostichus|Oreophilus|morio|(Duftschmid, 1812)||||trent ven fvg
Pterostichus|Oreophilus|externepunctatus|(Dejean, 1828)||||piem lig
Pterostichus|Platysma|niger|(Schaller, 1783)|||M|NL APP
Pterostichus|Morphnosoma|melanarius|(Illiger, 1798)|||M|CONT|7;4;3;;B04
Pterostichus|Morphnosoma|vulgaris|(Linnaeus, 1758)|||S|CONT
Pterostichus|Bothriopterus|oblongopunctatus|(Fabricius, 1787)|||M|N emilrom tosc
Pterostichus|Phonias|strenuus|(Panzer, 1796)|||M|CONT
Pterostichus|Phonias|diligens|(Sturm, 1824)|||M|N
Pterostichus|Argutor|vernalis|(Panzer, 1796)|||M|CONT sic
Pterostichus|Pseudomaseus|nigrita|(Paykull, 1790)|||M|CONT
Pterostichus|Pseudomaseus|anthracinus|(Panzer, 1795)|||M|CONT sic sar
Pterostichus|Pseudomaseus|gracilis|(Dejean, 1828)|||M|N emilrom tosc
Pterostichus|Cheporus|burmeisteri|Heer, 1838||||N
Pterostichus|Haptoderus|apenninus|(Dejean, 1831)|||E|APP
Pterostichus|Feronidius|melas|(Creutzer, 1799)|=|||fvg ven
Pterostichus|Feronidius|melas|(Creutzer, 1799)|italicus|(Dejean, 1828)|E|PEN sic
Pterostichus|Adelosia|macer|(Marsham, 1802)|||M|N emilrom tosc lazio
Poecilus||cupreus|(Linnaeus, 1758)|||M|ALL
Poecilus||versicolor|(Sturm, 1824)|||M|CONT
Poecilus||koyi|(Germar, 1823)|||M|N emilrom tosc lazio abr
Poecilus||lepidus|(Leske, 1785)|||M|N
Poecilus||striatopunctatus|(Duftschmid, 1812)||||N emilrom
Stomis||pumicatus|(Panzer, 1796)|||M|N emilrom tosc
Abax||parallelepipedus|(Piller & Mitterpacher, 1783)||||NL APP|8;5;3;;B05
Abax||ater|(Villers, 1789)|||S|NL APP
Abax||ovalis|(Duftschmid, 1812)||||N emilrom
Abax||parallelus|(Duftschmid, 1812)||||N emilrom tosc
Abax||continuus|Ganglbauer, 1891||||NL
Abax||beckenhauptii|(Duftschmid, 1812)||||ven fvg
Abax||carinatus|(Duftschmid, 1812)||||trent ven fvg
Percus||paykulli|(P. Rossi, 1792)|||E|tosc umb mar lazio abr mol camp|3;2;1;;B06
Percus||bilineatus|(Dejean, 1828)|||E|tosc umb mar lazio abr mol camp basil calab
Percus||passerinii|(Dejean, 1828)|||E|emilrom tosc
Molops||piceus|(Panzer, 1793)||||N emilrom tosc
Molops||elatus|(Fabricius, 1801)||||trent ven fvg
Molops||striolatus|(Fabricius, 1801)||||fvg ven
Laemostenus|Laemostenus|complanatus|(Dejean, 1828)|||M|ALL
Laemostenus|Pristonychus|terricola|(Herbst, 1784)|||M|CONT -puglia
Laemostenus|Pristonychus|algerinus|(Gory, 1833)|||M|sic sar
Sphodrus||leucophthalmus|(Linnaeus, 1758)|||M|CONT sic sar
Calathus||fuscipes|(Goeze, 1777)|||M|ALL
Calathus||melanocephalus|(Linnaeus, 1758)|||M|CONT
Calathus||erratus|(C.R. Sahlberg, 1827)|||M|NL emilrom tosc
Calathus||ambiguus|(Paykull, 1790)|||M|CONT -valdao sic sar
Calathus||cinctus|Motschulsky, 1850|||M|CONT sic sar
Calathus||rotundicollis|Dejean, 1828|||M|NL APP
Calathus||micropterus|(Duftschmid, 1812)|||M|N
Calathus||montivagus|Dejean, 1831|||M|lazio camp calab sic sar
Calathus||circumseptus|Germar, 1824|||M|lig tosc lazio puglia sic sar
Calathus||mollis|(Marsham, 1802)|||M|lig tosc lazio camp sic sar
Synuchus||vivalis|(Illiger, 1798)|||M|N emilrom tosc
Dolichus||halensis|(Schaller, 1783)|||M|N emilrom tosc lazio ?camp
Zabrus||tenebrioides|(Goeze, 1777)|||M|CONT sic sar
Zabrus||gibbus|(Fabricius, 1794)|||S|CONT
Amara|Amara|aenea|(De Geer, 1774)|||M|ALL
Amara|Amara|similata|(Gyllenhal, 1810)|||M|CONT sic
Amara|Amara|communis|(Panzer, 1797)|||M|N emilrom tosc
Amara|Amara|familiaris|(Duftschmid, 1812)|||M|CONT sic
Amara|Amara|lunicollis|Schiødte, 1837|||M|N emilrom
Amara|Amara|ovata|(Fabricius, 1792)|||M|CONT
Amara|Amara|curta|Dejean, 1828|||M|N emilrom
Amara|Amara|eurynota|(Panzer, 1796)|||M|CONT sic sar
Amara|Amara|tibialis|(Paykull, 1798)|||M|N emilrom
Amara|Celia|bifrons|(Gyllenhal, 1810)|||M|N emilrom tosc
Amara|Celia|erratica|(Duftschmid, 1812)|||M|valdao piem lomb trent
Amara|Bradytus|apricaria|(Paykull, 1790)|||M|N emilrom
Amara|Bradytus|consularis|(Duftschmid, 1812)|||M|N emilrom tosc
Amara|Bradytus|fulva|(O.F. Müller, 1776)|||M|N emilrom
Amara|Percosia|equestris|(Duftschmid, 1812)|||M|NL APP
Amara|Curtonotus|aulica|(Panzer, 1796)|||M|N emilrom tosc
Amara|Paracelia|simplex|Dejean, 1828|||M|lig tosc lazio camp sic sar
# Platyninae
Agonum|Agonum|marginatum|(Linnaeus, 1758)|||M|ALL
Agonum|Agonum|muelleri|(Herbst, 1784)|||M|CONT
Agonum|Agonum|sexpunctatum|(Linnaeus, 1758)|||M|N emilrom tosc
Agonum|Agonum|viduum|(Panzer, 1796)|||M|CONT
Agonum|Agonum|nigrum|Dejean, 1828|||M|ven emilrom tosc lazio puglia sic sar
Agonum|Agonum|emarginatum|(Gyllenhal, 1827)|||M|CONT
Agonum|Agonum|lugens|(Duftschmid, 1812)|||M|ven emilrom tosc
Agonum|Agonum|permoestum|Puel, 1938|||M|piem lomb ven emilrom
Agonum|Agonum|viridicupreum|(Goeze, 1777)|||M|CONT
Agonum|Agonum|gracilipes|(Duftschmid, 1812)|||M|N
Agonum|Europhilus|fuliginosum|(Panzer, 1809)|||M|N
Agonum|Europhilus|thoreyi|Dejean, 1828|||M|N emilrom tosc
Platynus||scrobiculatus|(Fabricius, 1801)||||N emilrom tosc
Platynus||complanatus|Dejean, 1828||||lig tosc lazio camp calab sic
Limodromus||assimilis|(Paykull, 1790)|||M|CONT
Limodromus||krynickii|(Sperk, 1835)|||M|fvg ven
Anchomenus||dorsalis|(Pontoppidan, 1763)|||M|ALL
Anchomenus||cyaneus|Dejean, 1828||||NL APP sic
Paranchus||albipes|(Fabricius, 1796)|||M|ALL
Oxypselaphus||obscurus|(Herbst, 1784)|||M|N emilrom tosc
Olisthopus||rotundatus|(Paykull, 1790)|||M|NL APP sic sar
Olisthopus||fuscatus|Dejean, 1828|||M|lig tosc lazio camp calab sic sar
# Harpalinae
Harpalus|Harpalus|affinis|(Schrank, 1781)|||M|ALL
Harpalus|Harpalus|aeneus|(Fabricius, 1775)|||S|ALL
Harpalus|Harpalus|distinguendus|(Duftschmid, 1812)|||M|ALL
Harpalus|Harpalus|dimidiatus|(P. Rossi, 1790)|||M|CONT sic
Harpalus|Harpalus|rubripes|(Duftschmid, 1812)|||M|CONT
Harpalus|Harpalus|tardus|(Panzer, 1796)|||M|CONT
Harpalus|Harpalus|atratus|Latreille, 1804|||M|N emilrom tosc lazio abr
Harpalus|Harpalus|honestus|(Duftschmid, 1812)|||M|CONT
Harpalus|Harpalus|latus|(Linnaeus, 1758)|||M|N emilrom tosc
Harpalus|Harpalus|attenuatus|Stephens, 1828|||M|CONT sic sar
Harpalus|Harpalus|oblitus|Dejean, 1829|||M|CONT sic
Harpalus|Harpalus|serripes|(Quensel, 1806)|||M|CONT
Harpalus|Harpalus|sulphuripes|Germar, 1824|||M|CONT sic
Harpalus|Harpalus|pygmaeus|Dejean, 1829|||M|CONT -valdao sic sar
Harpalus|Harpalus|anxius|(Duftschmid, 1812)|||M|CONT sar
Harpalus|Harpalus|smaragdinus|(Duftschmid, 1812)|||M|CONT
Harpalus|Harpalus|cupreus|Dejean, 1829|||M|lig tosc lazio camp puglia calab sic sar
Harpalus|Pseudoophonus|rufipes|(De Geer, 1774)|||M|ALL|+;;;;B07
Harpalus|Pseudoophonus|griseus|(Panzer, 1796)|||M|ALL
Harpalus|Semiophonus|signaticornis|(Duftschmid, 1812)|||M|CONT
Ophonus|Ophonus|ardosiacus|(Lutshnik, 1922)|||M|CONT sic sar
Ophonus|Ophonus|sabulicola|(Panzer, 1796)|||M|CONT sic
Ophonus|Metophonus|azureus|(Fabricius, 1775)|||M|ALL
Ophonus|Metophonus|puncticeps|Stephens, 1828|||M|CONT sic sar
Ophonus|Metophonus|rufibarbis|(Fabricius, 1792)|||M|CONT
Ophonus|Metophonus|cordatus|(Duftschmid, 1812)|||M|CONT sic
Ophonus|Metophonus|laticollis|Mannerheim, 1825|||M|CONT
Parophonus||maculicornis|(Duftschmid, 1812)|||M|CONT sic sar
Acinopus||picipes|(Olivier, 1795)|||M|CONT sic sar
Acinopus||megacephalus|(P. Rossi, 1794)|||M|tosc lazio camp puglia basil calab sic sar
Ditomus||calydonius|(P. Rossi, 1790)|||M|tosc lazio camp puglia calab sic sar
Anisodactylus||binotatus|(Fabricius, 1787)|||M|ALL
Anisodactylus||signatus|(Panzer, 1796)|||M|CONT
Anisodactylus||poeciloides|(Stephens, 1828)|||M|ven emilrom tosc puglia sar
Diachromus||germanus|(Linnaeus, 1758)|||M|ALL
Stenolophus||teutonus|(Schrank, 1781)|||M|ALL
Stenolophus||mixtus|(Herbst, 1784)|||M|CONT sic sar
Stenolophus||skrimshiranus|Stephens, 1828|||M|CONT sic sar
Bradycellus||verbasci|(Duftschmid, 1812)|||M|ALL
Bradycellus||harpalinus|(Audinet-Serville, 1821)|||M|CONT sic
Acupalpus||meridianus|(Linnaeus, 1761)|||M|ALL
Acupalpus||flavicollis|(Sturm, 1825)|||M|N emilrom tosc lazio
# Licininae
Licinus||silphoides|(P. Rossi, 1790)|||M|CONT sic sar
Licinus||cassideus|(Fabricius, 1792)|||M|N emilrom tosc
Licinus||punctatulus|(Fabricius, 1792)|||M|lig tosc lazio camp calab sic sar
Licinus||hoffmannseggii|(Panzer, 1803)||||N emilrom tosc mar abr
Licinus||depressus|(Paykull, 1790)|||M|N emilrom
Badister||bullatus|(Schrank, 1798)|||M|CONT sic sar
Badister||lacertosus|Sturm, 1815|||M|CONT
Badister||sodalis|(Duftschmid, 1812)|||M|N emilrom tosc
Badister||unipustulatus|Bonelli, 1813|||M|N emilrom tosc lazio
Chlaenius|Chlaenius|festivus|(Panzer, 1796)|||M|lig tosc lazio camp puglia calab sic sar
Chlaenius|Chlaenius|velutinus|(Duftschmid, 1812)|||M|ALL|2;1;1;;B08
Chlaenius|Chlaeniellus|vestitus|(Paykull, 1790)|||M|ALL
Chlaenius|Chlaeniellus|nitidulus|(Schrank, 1781)|||M|CONT
Chlaenius|Chlaeniellus|nigricornis|(Fabricius, 1787)|||M|N emilrom tosc
Chlaenius|Chlaeniellus|olivieri|Crotch, 1870|||M|ven emilrom tosc lazio puglia sic sar
Chlaenius|Chlaeniellus|tibialis|Dejean, 1826|||M|N emilrom tosc lazio
Chlaenius|Dinodes|decipiens|(L. Dufour, 1820)|||M|lig tosc lazio camp sic sar
Chlaenius||spoliatus|(P. Rossi, 1790)|||M|CONT sic sar
Epomis||circumscriptus|(Duftschmid, 1812)|||M|ven emilrom tosc lazio puglia sic sar
Callistus||lunatus|(Fabricius, 1775)|||M|CONT sic sar
Oodes||helopioides|(Fabricius, 1792)|||M|N emilrom tosc
Panagaeus||cruxmajor|(Linnaeus, 1758)|||M|CONT sic sar
Panagaeus||bipustulatus|(Fabricius, 1775)|||M|CONT sic
# Lebiinae, Dryptinae
Lebia||cyanocephala|(Linnaeus, 1758)|||M|CONT sic sar
Lebia||cruxminor|(Linnaeus, 1758)|||M|CONT sic
Lebia||chlorocephala|(J.J. Hoffmann, 1803)|||M|N emilrom tosc lazio
Lebia||humeralis|Dejean, 1825|||M|lig tosc lazio camp calab sic sar
Lebia||marginata|(Geoffroy, 1785)|||M|NL APP
Cymindis||humeralis|(Geoffroy, 1785)|||M|CONT
Cymindis||axillaris|(Fabricius, 1794)|||M|CONT sic sar
Cymindis||vaporariorum|(Linnaeus, 1758)|||M|valdao piem lomb trent
Cymindis||miliaris|(Fabricius, 1801)|||M|piem lig tosc
Demetrias||atricapillus|(Linnaeus, 1758)|||M|ALL
Dromius||quadrimaculatus|(Linnaeus, 1758)|||M|CONT
Dromius||agilis|(Fabricius, 1787)|||M|N emilrom tosc
Dromius||meridionalis|Dejean, 1825|||M|CONT sic sar
Dromius||fenestratus|(Fabricius, 1794)|||M|N
Calodromius||spilotus|(Illiger, 1798)|||M|CONT sic sar
Paradromius||linearis|(Olivier, 1795)|||M|ALL
Microlestes||maurus|(Sturm, 1827)|||M|ALL
Microlestes||minutulus|(Goeze, 1777)|||M|CONT sic sar
Syntomus||obscuroguttatus|(Duftschmid, 1812)|||M|CONT sic
Syntomus||foveatus|(Geoffroy, 1785)|||M|CONT sic sar
Syntomus||truncatellus|(Linnaeus, 1761)|||M|CONT
Drypta||dentata|(P. Rossi, 1790)|||M|ALL
Zuphium||olens|(P. Rossi, 1790)|||M|CONT -valdao -trent sic sar
Polistichus||connexus|(Geoffroy, 1785)|||M|CONT sic sar
# Brachininae
Brachinus|Brachinus|crepitans|(Linnaeus, 1758)|||M|CONT ?sic|6;3;3;2;B09
Brachinus|Brachinus|psophia|Audinet-Serville, 1821|||M|CONT sic sar
Brachinus|Brachinus|elegans|Chaudoir, 1842|||M|CONT -valdao
Brachinus|Brachynidius|explodens|Duftschmid, 1812|||M|ALL
Brachinus|Brachynidius|sclopeta|(Fabricius, 1792)|||M|CONT sic
Brachinus||immaculicornis|Dejean, 1826|||M|CONT sic sar
Aptinus||bombarda|(Illiger, 1800)||||NE emilrom tosc mar abr
Aptinus||alpinus|Dejean, 1825||||valdao piem lig
"""

WORLD = """
# Cicindelidae
Cicindela|Cicindela|campestris|nigrita|Dejean, 1825|E
Cicindela|Cicindela|campestris|pontica|Fischer von Waldheim, 1825|M
Cicindela|Cicindela|soluta||Dejean, 1822|E
Cicindela|Cicindela|sexguttata||Fabricius, 1775|M
Cicindela|Cicindela|repanda||Dejean, 1825|M
Cicindela|Cicindela|formosa||Say, 1817|M
Cicindela|Cicindela|scutellaris||Say, 1823|M
Cicindela|Cicindela|purpurea||Olivier, 1790|M
Cicindela|Cicindela|longilabris||Say, 1824|M
Cicindela|Cicindela|tranquebarica||Herbst, 1806|M
Cicindela|Cicindela|duodecimguttata||Dejean, 1825|M
Cicindela|Cicindela|hirticollis||Say, 1817|M
Cicindela|Cicindela|limbalis||Klug, 1834|M
Cicindela|Cicindela|oregona||LeConte, 1857|M
Cicindela|Cicindela|pulchra||Say, 1823|M
Cicindela|Cicindela|splendida||Hentz, 1830|M
Cicindela|Cicindela|limbata||Say, 1823|M
Cicindela|Cicindela|patruela||Dejean, 1825|M
Cicindela|Cicindela|ancocisconensis||Harris, 1852|M
Cicindela|Cicindela|coerulea||Pallas, 1773|M
Cicindela|Cicindela|maroccana||Fabricius, 1801|M
Cicindela|Cicindela|chinensis||De Geer, 1774|M
Cicindela|Cicindela|japonica||Thunberg, 1781|M
Cicindela|Cicindela|transbaicalica||Motschulsky, 1844|M
Cicindela|Cicindela|asiatica||Audouin & Brullé, 1839|M
Cicindela|Cicindela|gemmata||Faldermann, 1835|M
Cicindela|Cicindela|sachalinensis||Morawitz, 1862|M
Cicindela|Cicindela|fulgida||Say, 1823|M
Cicindela|Cicindela|willistoni||LeConte, 1879|M
Cicindela|Cicindela|nebraskana||Casey, 1909|M
Cicindela|Cicindela|decemnotata||Say, 1817|M
Cicindela|Cicindela|denverensis||Casey, 1897|M
Cicindela|Cicindela|lengi||W. Horn, 1908|M
Cicindela|Cicindela|theatina||Rotger, 1944|M
Cicindela|Cicindela|columbica||Hatch, 1938|M
Cicindela|Cicindela|depressula||Casey, 1897|M
Cicindela|Cicindela|bellissima||Leng, 1902|M
Cicindelidia||punctulata||(Olivier, 1790)|M
Cicindelidia||ocellata||(Klug, 1834)|M
Cicindelidia||rufiventris||(Dejean, 1825)|M
Cicindelidia||obsoleta||(Say, 1823)|M
Cicindelidia||trifasciata||(Fabricius, 1781)|M
Cicindelidia||haemorrhagica||(LeConte, 1851)|M
Cicindelidia||nigrocoerulea||(LeConte, 1846)|M
Cicindelidia||sedecimpunctata||(Klug, 1834)|M
Cicindelidia||politula||(LeConte, 1875)|M
Cicindelidia||schauppii||(G. Horn, 1876)|M
Cicindelidia||abdominalis||(Fabricius, 1801)|M
Cicindelidia||marginipennis||(Dejean, 1831)|M
Ellipsoptera||marginata||(Fabricius, 1775)|M
Ellipsoptera||lepida||(Dejean, 1831)|M
Ellipsoptera||hamata||(Audouin & Brullé, 1839)|M
Ellipsoptera||gratiosa||(Guérin-Méneville, 1840)|M
Ellipsoptera||nevadica||(LeConte, 1875)|M
Ellipsoptera||cuprascens||(LeConte, 1852)|M
Ellipsoptera||macra||(LeConte, 1856)|M
Ellipsoptera||puritana||(G. Horn, 1871)|M
Ellipsoptera||hirtilabris||(LeConte, 1875)|M
Ellipsoptera||wapleri||(LeConte, 1875)|M
Habroscelimorpha||dorsalis||(Say, 1817)|M
Habroscelimorpha||severa||(Laferté-Sénectère, 1841)|M
Habroscelimorpha||pamphila||(LeConte, 1873)|M
Cylindera||kaleea||(Bates, 1866)|M
Cylindera||elisae||(Motschulsky, 1859)|M
Cylindera||lunalonga||(Schaupp, 1884)|M
Cylindera||unipunctata||(Fabricius, 1775)|M
Cylindera||celeripes||(LeConte, 1846)|M
Cylindera||cursitans||(LeConte, 1856)|M
Cylindera||viridisticta||(Bates, 1881)|M
Cylindera||debilis||(Bates, 1890)|M
Cylindera||terricola||(Say, 1824)|M
Calomera||lunulata||(Fabricius, 1781)|M
Calomera||angulata||(Fabricius, 1798)|M
Calomera||fischeri||(Adams, 1817)|M
Lophyra||striolata||(Illiger, 1800)|M
Lophyra||catena||(Fabricius, 1775)|M
Lophyra||neglecta||(Dejean, 1825)|M
Lophyra||cancellata||(Dejean, 1825)|M
Cephalota||chiloleuca||(Fischer von Waldheim, 1820)|E
Cephalota||hispanica||(Gory, 1833)|E
Cephalota||littorea||(Forskål, 1775)|M
Cephalota||atrata||(Pallas, 1776)|M
Cosmodela||aurulenta||(Fabricius, 1801)|M
Therates||labiatus||(Fabricius, 1801)|M
Tricondyla||aptera||(Olivier, 1790)|M
Manticora||tuberculata||(De Geer, 1778)|M
Manticora||latipennis||Waterhouse, 1837|M
Manticora||scabra||Klug, 1849|M
Tetracha||carolina||(Linnaeus, 1763)|M
Tetracha||virginica||(Linnaeus, 1767)|M
Tetracha||affinis||(Dejean, 1825)|M
Megacephala||euphratica||Latreille & Dejean, 1822|M
Megacephala||megacephala||(Olivier, 1790)|M
Omus||californicus||Eschscholtz, 1829|M
Omus||audouini||Reiche, 1838|M
Omus||dejeani||Reiche, 1838|M
Amblycheila||cylindriformis||(Say, 1823)|M
Amblycheila||baroni||Rivers, 1890|M
Amblycheila||picolominii||Reiche, 1839|M
Amblycheila||schwarzi||W. Horn, 1903|M
# Carabus
Carabus|Carabus|menetriesi||Hummel, 1827|E
Carabus|Carabus|vietinghoffii||Adams, 1812|M
Carabus|Eucarabus|arcensis||Herbst, 1784|M
Carabus|Eucarabus|obsoletus||Sturm, 1815|E
Carabus||excellens||Fabricius, 1798|E
Carabus||galicianus||Gory, 1839|E
Carabus||goryi||Dejean, 1831|M
Carabus|Hygrocarabus|variolosus||Fabricius, 1787|E
Carabus|Hygrocarabus|nodulosus||Creutzer, 1799|E
Carabus|Limnocarabus|clathratus||Linnaeus, 1761|M
Carabus|Mesocarabus|problematicus||Herbst, 1786|E
Carabus|Mesocarabus|macrocephalus||Dejean, 1826|E
Carabus|Mesocarabus|dufourii||Dejean, 1829|E
Carabus|Mesocarabus|lusitanicus||Fabricius, 1801|E
Carabus|Mesocarabus|riffensis||Fairmaire, 1872|M
Carabus|Chrysocarabus|auronitens|=|Fabricius, 1792|E
Carabus|Chrysocarabus|auronitens|festivus|Dejean, 1826|E
Carabus|Chrysocarabus|auronitens|cupreonitens|Chevrolat, 1861|E
Carabus|Chrysocarabus|splendens||Olivier, 1790|E
Carabus|Chrysocarabus|rutilans||Dejean, 1826|E
Carabus|Chrysocarabus|hispanus||Fabricius, 1787|E
Carabus|Chrysocarabus|punctatoauratus||Germar, 1824|E
Carabus|Chrysocarabus|lineatus||Dejean, 1826|E
Carabus|Chrysocarabus|lateralis||Chevrolat, 1840|E
Carabus|Megodontus|violaceus|=|Linnaeus, 1758|M
Carabus|Megodontus|violaceus|purpurascens|Fabricius, 1787|E
Carabus|Megodontus|caelatus||Fabricius, 1801|E
Carabus|Megodontus|croaticus||Dejean, 1826|E
Carabus|Megodontus|schoenherri||Fischer von Waldheim, 1820|M
Carabus|Megodontus|exaratus||Quensel, 1806|M
Carabus|Procrustes|banonii||Dejean, 1829|E
Carabus|Procrustes|graecus||Dejean, 1826|E
Carabus|Procrustes|clypeatus||Adams, 1817|M
Carabus|Procerus|gigas||Creutzer, 1799|E
Carabus|Procerus|scabrosus||Olivier, 1795|M
Carabus|Procerus|caucasicus||Adams, 1817|M
Carabus|Procerus|duponchelii||Dejean, 1831|M
Carabus|Tomocarabus|marginalis||Fabricius, 1794|M
Carabus|Archicarabus|montivagus||Palliardi, 1825|E
Carabus|Archicarabus|wiedemanni||Ménétriés, 1836|M
Carabus|Archicarabus|steuartii||Deyrolle, 1852|E
Carabus|Oreocarabus|guadarramus||La Ferté-Sénectère, 1847|E
Carabus|Orinocarabus|linnei||Panzer, 1810|E
Carabus|Orinocarabus|sylvestris||Panzer, 1793|E
Carabus|Chaetocarabus|arcadicus||Gistel, 1850|E
Carabus|Macrothorax|rugosus||Fabricius, 1792|M
Carabus|Macrothorax|aumontii||Lucas, 1849|M
Carabus|Rhabdotocarabus|melancholicus||Fabricius, 1798|M
Carabus|Lamprostus|torosus||Frivaldszky, 1835|M
Carabus|Trachycarabus|scabriusculus||Olivier, 1795|E
Carabus|Morphocarabus|scheidleri||Panzer, 1799|E
Carabus|Morphocarabus|monilis||Fabricius, 1792|E
Carabus|Morphocarabus|kollari||Palliardi, 1825|E
Carabus|Morphocarabus|rothi||Dejean, 1829|E
Carabus|Morphocarabus|hampei||Küster, 1846|E
Carabus|Pachystus|hungaricus||Fabricius, 1792|E
Carabus|Hemicarabus|nitens||Linnaeus, 1758|E
Carabus|Hemicarabus|tuberculosus||Dejean & Boisduval, 1829|M
Carabus|Hemicarabus|serratus||Say, 1823|M
Carabus|Cechenus|boeberi||Adams, 1817|M
Carabus|Tribax|biebersteini||Ménétriés, 1832|M
Carabus|Plectes|osseticus||Adams, 1817|M
Carabus|Eupachys|glyptopterus||Fischer von Waldheim, 1827|M
Carabus|Lipaster|stjernvalli||Mannerheim, 1830|M
Carabus|Cathaicus|brandti||Faldermann, 1833|M
Carabus|Isiocarabus|fiduciarius||Thomson, 1856|M
Carabus|Coptolabrus|smaragdinus||Fischer von Waldheim, 1823|M
Carabus|Coptolabrus|lafossei||Feisthamel, 1845|M
Carabus|Coptolabrus|pustulifer||Lucas, 1869|M
Carabus|Coptolabrus|elysii||Thomson, 1856|M
Carabus|Coptolabrus|jankowskii||Oberthür, 1883|M
Carabus|Coptolabrus|augustus||Bates, 1888|M
Carabus|Acoptolabrus|constricticollis||Kraatz, 1886|M
Carabus|Acoptolabrus|schrencki||Motschulsky, 1860|M
Carabus|Damaster|blaptoides|=|Kollar, 1836|M
Carabus|Damaster|blaptoides|rugipennis|Motschulsky, 1861|M
Carabus|Damaster|blaptoides|oxuroides|Schaum, 1862|M
Carabus|Damaster|blaptoides|fortunei|Adams, 1861|M
Carabus|Damaster|blaptoides|viridipennis|Lewis, 1880|M
Carabus|Ohomopterus|dehaanii||Chaudoir, 1848|M
Carabus|Ohomopterus|yaconinus||Bates, 1873|M
Carabus|Ohomopterus|insulicola||Chaudoir, 1869|M
Carabus|Ohomopterus|maiyasanus||Bates, 1873|M
Carabus|Ohomopterus|iwawakianus||Nakane, 1953|M
Carabus|Leptocarabus|procerulus||Chaudoir, 1862|M
Carabus|Leptocarabus|arboreus||Lewis, 1882|M
Carabus|Tanaocarabus|sylvosus||Say, 1823|M
Carabus|Tanaocarabus|forreri||Bates, 1882|M
Carabus|Tanaocarabus|taedatus||Fabricius, 1787|M
Carabus|Homoeocarabus|maeander||Fischer von Waldheim, 1820|M
Carabus|Aulonocarabus|truncaticollis||Eschscholtz, 1833|M
Carabus|Diocarabus|chamissonis||Fischer von Waldheim, 1820|M
# Calosomina, Ceroglossina, Cychrini, Pamborini
Calosoma||frigidum||Kirby, 1837|M
Calosoma||scrutator||(Fabricius, 1775)|M
Calosoma||wilcoxi||LeConte, 1847|M
Calosoma||sayi||Dejean, 1826|M
Calosoma||calidum||(Fabricius, 1775)|M
Calosoma||externum||(Say, 1823)|M
Calosoma||semilaeve||LeConte, 1852|M
Calosoma||affine||Chaudoir, 1843|M
Calosoma||alternans||(Fabricius, 1792)|M
Calosoma||peregrinator||Guérin-Méneville, 1844|M
Calosoma||obsoletum||Say, 1823|M
Calosoma||marginale||Casey, 1897|M
Calosoma||maximoviczi||Morawitz, 1863|M
Calosoma||chinense||Kirby, 1819|M
Calosoma|Campalita|olivieri||Dejean, 1831|M
Calosoma||rugosum||(De Geer, 1778)|M
Calosoma||senegalense||Dejean, 1831|M
Calosoma||imbricatum||Klug, 1832|M
Calosoma||reticulatum||(Fabricius, 1787)|E
Calosoma||denticolle||Gebler, 1833|M
Calosoma||investigator||(Illiger, 1798)|E
Calosoma||cancellatum||Eschscholtz, 1833|M
Calosoma||tepidum||LeConte, 1852|M
Calosoma||lugubre||LeConte, 1845|M
Calosoma||prominens||LeConte, 1853|M
Calosoma||schayeri||Erichson, 1842|M
Calosoma||galapageium||Hope, 1838|M
Calosoma||argentinense||Csiki, 1927|M
Calosoma||sponsum||Casey, 1897|M
Calosoma||moniliatum||(LeConte, 1852)|M
Calosoma||haydeni||G. Horn, 1870|M
Calosoma||luxatum||Say, 1823|M
Calosoma||himalayanum||Gestro, 1875|M
Ceroglossus||chilensis||(Eschscholtz, 1829)|M
Ceroglossus||suturalis||(Fabricius, 1775)|M
Ceroglossus||magellanicus||(Gory, 1836)|M
Ceroglossus||valdiviae||(Hope, 1837)|M
Ceroglossus||buqueti||(Laporte, 1834)|M
Ceroglossus||darwini||(Hope, 1837)|M
Ceroglossus||speciosus||Gerstaecker, 1858|M
Ceroglossus||gloriosus||Gerstaecker, 1858|M
Cychrus||semigranosus||Palliardi, 1825|E
Cychrus||spinicollis||L. Dufour, 1857|E
Scaphinotus||elevatus||(Fabricius, 1787)|M
Scaphinotus||andrewsii||(Harris, 1839)|M
Scaphinotus||viduus||(Dejean, 1826)|M
Scaphinotus||angusticollis||(Mannerheim, 1823)|M
Scaphinotus||marginatus||(Fischer von Waldheim, 1820)|M
Scaphinotus||velutinus||(Ménétriés, 1843)|M
Scaphinotus||ventricosus||(Dejean, 1831)|M
Scaphinotus||interruptus||(Ménétriés, 1843)|M
Scaphinotus||striatopunctatus||(Chaudoir, 1844)|M
Scaphinotus||unicolor||(Fabricius, 1787)|M
Scaphinotus||guyotii||(LeConte, 1866)|M
Scaphinotus||bilobus||(Say, 1823)|M
Sphaeroderus||stenostomus||(Weber, 1801)|M
Sphaeroderus||nitidicollis||Guérin-Méneville, 1829|M
Sphaeroderus||canadensis||Chaudoir, 1861|M
Sphaeroderus||lecontei||Dejean, 1826|M
Pamborus||alternans||Latreille, 1817|M
Pamborus||guerinii||Gory, 1830|M
Pamborus||viridis||Gory, 1836|M
# Nebriinae, Elaphrinae, Omophroninae, Loricerinae
Nebria|Nebria|salina||Fairmaire & Laboulbène, 1854|E
Nebria||gyllenhali||(Schönherr, 1806)|M
Nebria||nivalis||(Paykull, 1790)|M
Nebria||sahlbergii||Fischer von Waldheim, 1828|M
Nebria||pallipes||Say, 1823|M
Nebria||hudsonica||LeConte, 1863|M
Nebria||eschscholtzii||Ménétriés, 1844|M
Nebria||metallica||Fischer von Waldheim, 1822|M
Nebria||obliqua||LeConte, 1866|M
Nebria||lacustris||Casey, 1913|M
Nebria||rufescens||(Strøm, 1768)|M
Nebria||hellwigii||(Panzer, 1803)|E
Nebria||austriaca||Ganglbauer, 1889|E
Nebria||atrata||Dejean, 1826|E
Leistus||terminatus||(Panzer, 1793)|E
Leistus||montanus||Stephens, 1827|E
Leistus||ferruginosus||Mannerheim, 1843|M
Notiophilus||semistriatus||Say, 1823|M
Notiophilus||borealis||Harris, 1869|M
Notiophilus||aeneus||(Herbst, 1806)|M
Pelophila||borealis||(Paykull, 1790)|M
Elaphrus||californicus||Mannerheim, 1843|M
Elaphrus||americanus||Dejean, 1831|M
Elaphrus||clairvillei||Kirby, 1837|M
Elaphrus||lapponicus||Gyllenhal, 1810|M
Elaphrus||viridis||G. Horn, 1878|M
Elaphrus||lecontei||Crotch, 1876|M
Elaphrus||laevigatus||LeConte, 1852|M
Blethisa||multipunctata||(Linnaeus, 1758)|M
Blethisa||julii||LeConte, 1863|M
Omophron||americanum||Dejean, 1831|M
Omophron||tessellatum||Say, 1823|M
Omophron||labiatum||(Fabricius, 1801)|M
Omophron||ovale||G. Horn, 1870|M
Loricera||foveata||LeConte, 1851|M
# Scaritinae, Siagoninae, Broscinae
Pasimachus||depressus||(Fabricius, 1787)|M
Pasimachus||elongatus||LeConte, 1846|M
Pasimachus||punctulatus||Haldeman, 1843|M
Pasimachus||subsulcatus||Say, 1823|M
Pasimachus||sublaevis||(Palisot de Beauvois, 1811)|M
Pasimachus||californicus||Chaudoir, 1850|M
Pasimachus||marginatus||(Fabricius, 1787)|M
Scarites||subterraneus||Fabricius, 1775|M
Scarites||quadriceps||Chaudoir, 1843|M
Scarites||sulcatus||Olivier, 1795|M
Scarites||eurytus||Fischer von Waldheim, 1828|M
Clivina||impressifrons||LeConte, 1844|M
Clivina||bipustulata||(Fabricius, 1798)|M
Dyschirius||arenosus||Stephens, 1827|E
Dyschirius||luedersi||Wagner, 1915|E
Dyschirius||extensus||Putzeys, 1846|E
Dyschirius||impunctipennis||Dawson, 1854|E
Dyschirius||agnatus||Motschulsky, 1844|E
Dyschirius||bonellii||Putzeys, 1846|E
Siagona||jenissoni||Dejean, 1826|M
Miscodera||arctica||(Paykull, 1798)|M
# Trechinae
Bembidion|Bembidion|quadripustulatum||Audinet-Serville, 1821|E
Bembidion|Philochthus|biguttatum||(Fabricius, 1779)|E
Bembidion|Philochthus|mannerheimii||C.R. Sahlberg, 1827|E
Bembidion|Peryphus|bruxellense||Wesmael, 1835|E
Bembidion|Peryphus|saxatile||Gyllenhal, 1827|E
Bembidion|Peryphus|nitidulum||(Marsham, 1802)|E
Bembidion|Peryphus|deletum||Audinet-Serville, 1821|E
Bembidion|Peryphus|stephensii||Crotch, 1866|E
Bembidion|Peryphus|atrocaeruleum||(Stephens, 1828)|E
Bembidion|Peryphus|monticola||Sturm, 1825|E
Bembidion|Peryphus|andreae||(Fabricius, 1787)|E
Bembidion|Peryphus|decorum||(Panzer, 1799)|E
Bembidion|Peryphus|lunatum||(Duftschmid, 1812)|E
Bembidion|Notaphus|semipunctatum||(Donovan, 1806)|E
Bembidion|Notaphus|obliquum||Sturm, 1825|E
Bembidion|Diplocampa|assimile||Gyllenhal, 1810|E
Bembidion|Diplocampa|fumigatum||(Duftschmid, 1812)|E
Bembidion|Diplocampa|clarkii||Dawson, 1849|E
Bembidion|Diplocampa|transparens||(Gebler, 1830)|E
Bembidion|Emphanes|minimum||(Fabricius, 1792)|E
Bembidion|Emphanes|normannum||Dejean, 1831|E
Bembidion|Bracteon|litorale||(Olivier, 1790)|E
Bembidion|Bracteon|argenteolum||Ahrens, 1812|E
Bembidion|Bracteon|velox||(Linnaeus, 1761)|E
Bembidion|Plataphus|prasinum||(Duftschmid, 1812)|E
Bembidion|Plataphus|complanatum||Heer, 1837|E
Bembidion|Metallina|pygmaeum||(Fabricius, 1792)|E
Bembidion|Neja|nigricorne||Gyllenhal, 1827|E
Bembidion||genei||Küster, 1847|E
Bembidion||iricolor||Bedel, 1879|E
Bembidion||maritimum||(Stephens, 1835)|E
Bembidion||azurescens||Dalla Torre, 1877|E
Bembidion||fluviatile||Dejean, 1831|E
Bembidion||milleri||Jacquelin du Val, 1852|E
Bembidion||laticolle||(Duftschmid, 1812)|E
Bembidion||millerianum||Heyden, 1883|E
Bembidion||elongatum||Dejean, 1831|E
Bembidion||cruciatum||Dejean, 1831|E
Bembidion||testaceum||(Duftschmid, 1812)|E
Bembidion||conforme||Dejean, 1831|E
Bembidion||modestum||(Fabricius, 1801)|E
Bembidion||striatum||(Fabricius, 1792)|E
Bembidion||schueppelii||Dejean, 1831|E
Bembidion||humerale||Sturm, 1825|E
Bembidion||latinum||Netolitzky, 1911|E
Bembidion||inoptatum||Schaum, 1857|E
Bembidion||varicolor||(Fabricius, 1803)|E
Bembidion||rapidum||(LeConte, 1848)|M
Bembidion||inaequale||Say, 1823|M
Bembidion||affine||Say, 1823|M
Bembidion||nigrum||Say, 1823|M
Bembidion||versicolor||(LeConte, 1848)|M
Bembidion||patruele||Dejean, 1831|M
Bembidion||castor||Lindroth, 1963|M
Bembidion||constrictum||(LeConte, 1848)|M
Bembidion||quadrifoveolatum||Mannerheim, 1843|M
Bembidion||timidum||(LeConte, 1848)|M
Bembidion||chalceum||Dejean, 1831|M
Bembidion||mimus||Hayward, 1897|M
Bembidion||nitidum||(Kirby, 1837)|M
Bembidion||planatum||(LeConte, 1848)|M
Bembidion||impotens||Casey, 1918|M
Bembidion||americanum||Dejean, 1831|M
Asaphidion||caraboides||(Schrank, 1781)|E
Asaphidion||pallipes||(Duftschmid, 1812)|E
Asaphidion||austriacum||Schweiger, 1975|E
Elaphropus||parvulus||(Dejean, 1831)|E
Elaphropus||diabrachys||(Kolenati, 1845)|E
Elaphropus||incurvus||(Say, 1830)|M
Trechus||secalis||(Paykull, 1790)|E
Trechus||rubens||(Fabricius, 1792)|E
Trechus||rivularis||(Gyllenhal, 1810)|E
Trechus||discus||(Fabricius, 1792)|E
Trechus||austriacus||Dejean, 1831|E
Trechus||pilisensis||Csiki, 1918|E
Trechus||amplicollis||Fairmaire, 1859|E
Trechus||distinctus||Fairmaire & Laboulbène, 1854|E
Trechus||apicalis||Motschulsky, 1845|M
Trechus||ovatus||Putzeys, 1846|E
Trechus||striatulus||Putzeys, 1847|E
Trechus||alpicola||Sturm, 1825|E
Trechus||limacodes||Dejean, 1831|E
Trechus||regularis||Putzeys, 1870|E
Aphaenops||cerberus||(Dieck, 1869)|E
Aphaenops||crypticola||(Linder, 1859)|E
Aphaenops||leschenaulti||Bonvouloir, 1861|E
# Pterostichinae
Pterostichus|Steropus|madidus||(Fabricius, 1775)|E
Pterostichus|Steropus|aethiops||(Panzer, 1796)|E
Pterostichus|Pseudomaseus|minor||(Gyllenhal, 1827)|E
Pterostichus|Pseudomaseus|rhaeticus||Heer, 1837|E
Pterostichus||unctulatus||(Duftschmid, 1812)|E
Pterostichus||aterrimus||(Herbst, 1784)|E
Pterostichus||quadrifoveolatus||Letzner, 1852|E
Pterostichus||longicollis||(Duftschmid, 1812)|E
Pterostichus||ovoideus||(Sturm, 1824)|E
Pterostichus||cylindricus||(Herbst, 1784)|E
Pterostichus||metallicus||(Fabricius, 1792)|E
Pterostichus||transversalis||(Duftschmid, 1812)|E
Pterostichus||pumilio||(Dejean, 1828)|E
Pterostichus||selmanni||(Duftschmid, 1812)|E
Pterostichus||illigeri||(Panzer, 1803)|E
Pterostichus||jurinei||(Panzer, 1803)|E
Pterostichus||adstrictus||Eschscholtz, 1823|M
Pterostichus||mutus||(Say, 1823)|M
Pterostichus||adoxus||(Say, 1823)|M
Pterostichus||coracinus||(Newman, 1838)|M
Pterostichus||femoralis||(Kirby, 1837)|M
Pterostichus||pensylvanicus||LeConte, 1873|M
Pterostichus||stygicus||(Say, 1823)|M
Pterostichus||tristis||(Dejean, 1828)|M
Pterostichus||rostratus||(Newman, 1838)|M
Pterostichus||lama||(Ménétriés, 1843)|M
Pterostichus||californicus||(Dejean, 1828)|M
Pterostichus||herculaneus||Mannerheim, 1843|M
Pterostichus||algidus||LeConte, 1852|M
Pterostichus||corvinus||(Dejean, 1828)|M
Pterostichus||luctuosus||(Dejean, 1828)|M
Pterostichus||commutabilis||(Motschulsky, 1866)|M
Pterostichus||patruelis||(Dejean, 1831)|M
Pterostichus||permundus||(Say, 1830)|M
Pterostichus||caudicalis||(Say, 1823)|M
Pterostichus||sayanus||Csiki, 1930|M
Pterostichus||ohionis||Csiki, 1930|M
Pterostichus||moestus||(Say, 1823)|M
Pterostichus||thunbergi||Morawitz, 1862|M
Pterostichus||yoritomus||Bates, 1873|M
Poecilus||lucublandus||(Say, 1823)|M
Poecilus||chalcites||(Say, 1823)|M
Poecilus||scitulus||LeConte, 1846|M
Poecilus||cursorius||(Dejean, 1828)|E
Poecilus||sericeus||Fischer von Waldheim, 1824|M
Poecilus||punctulatus||(Schaller, 1783)|E
Poecilus||kugelanni||(Panzer, 1797)|E
Poecilus||fortipes||(Chaudoir, 1850)|M
Abax||schueppeli||Palliardi, 1825|E
Abax||pyrenaeus||(Dejean, 1828)|E
Abax||exaratus||(Dejean, 1828)|E
Molops||alpestris||(Dejean, 1828)|E
Stomis||rostratus||(Sturm, 1824)|E
Calathus||opaculus||LeConte, 1854|M
Calathus||gregarius||(Say, 1823)|M
Calathus||ingratus||Dejean, 1828|M
Calathus||advena||(LeConte, 1846)|M
Calathus||luctuosus||(Latreille, 1804)|E
Calathus||glabricollis||Dejean, 1828|E
Synuchus||impunctatus||(Say, 1823)|M
Synuchus||nitidus||(Motschulsky, 1861)|M
Zabrus||curtus||(Audinet-Serville, 1821)|E
Zabrus||spinipes||(Fabricius, 1798)|E
Amara||plebeja||(Gyllenhal, 1810)|E
Amara||convexior||Stephens, 1828|E
Amara||nitida||Sturm, 1825|E
Amara||spreta||Dejean, 1831|E
Amara||anthobia||A. Villa & G.B. Villa, 1833|E
Amara||montivaga||Sturm, 1825|E
Amara||lucida||(Duftschmid, 1812)|E
Amara||famelica||Zimmermann, 1832|E
Amara||ingenua||(Duftschmid, 1812)|E
Amara||majuscula||(Chaudoir, 1850)|E
Amara||cursitans||Zimmermann, 1832|E
Amara||convexiuscula||(Marsham, 1802)|E
Amara||chaudoiri||Putzeys, 1858|E
Amara||kulti||Fassati, 1947|E
Amara||municipalis||(Duftschmid, 1812)|E
Amara||fusca||Dejean, 1828|E
Amara||infima||(Duftschmid, 1812)|E
Amara||littoralis||Mannerheim, 1843|M
Amara||quenseli||(Schönherr, 1806)|M
Amara||alpina||(Paykull, 1790)|M
Amara||brunnea||(Gyllenhal, 1810)|M
Amara||torrida||(Panzer, 1796)|M
Amara||interstitialis||Dejean, 1828|M
Amara||cupreolata||Putzeys, 1866|M
Amara||impuncticollis||(Say, 1823)|M
Amara||exarata||Dejean, 1828|M
Amara||angustata||(Say, 1823)|M
Amara||obesa||(Say, 1823)|M
Amara||latior||(Kirby, 1837)|M
Amara||pennsylvanica||Hayward, 1908|M
Amara||crenata||Dejean, 1828|M
Amara||hyperborea||Dejean, 1831|M
# Platyninae
Agonum||piceum||(Linnaeus, 1758)|E
Agonum||ericeti||(Panzer, 1809)|E
Agonum||versutum||Sturm, 1824|E
Agonum||impressum||(Panzer, 1796)|E
Agonum||duftschmidi||J. Schmidt, 1994|E
Agonum||consimile||(Gyllenhal, 1810)|M
Agonum||dolens||(C.R. Sahlberg, 1827)|E
Agonum||gracile||Sturm, 1824|E
Agonum||micans||(Nicolai, 1822)|E
Agonum||scitulum||Dejean, 1828|E
Agonum||quadripunctatum||(De Geer, 1774)|M
Agonum||punctiforme||(Say, 1823)|M
Agonum||cupripenne||(Say, 1823)|M
Agonum||placidum||(Say, 1823)|M
Agonum||melanarium||Dejean, 1828|M
Agonum||octopunctatum||(Fabricius, 1798)|M
Agonum||palustre||Goulet, 1969|M
Agonum||retractum||LeConte, 1846|M
Agonum||fidele||Casey, 1920|M
Agonum||extensicolle||(Say, 1823)|M
Agonum||decorum||(Say, 1823)|M
Agonum||ferreum||Haldeman, 1843|M
Agonum||corvus||(LeConte, 1860)|M
Agonum||cupreum||Dejean, 1831|M
Agonum||harrisii||LeConte, 1846|M
Agonum||nutans||(Say, 1823)|M
Agonum||gratiosum||(Mannerheim, 1853)|M
Agonum||tenue||(LeConte, 1854)|M
Agonum||affine||Kirby, 1837|M
Platynus||decentis||(Say, 1823)|M
Platynus||tenuicollis||(LeConte, 1846)|M
Platynus||hypolithos||(Say, 1823)|M
Platynus||cincticollis||(Say, 1823)|M
Platynus||angustatus||Dejean, 1828|M
Platynus||parmarginatus||Hamilton, 1893|M
Platynus||brunneomarginatus||(Mannerheim, 1843)|M
Platynus||mannerheimii||(Dejean, 1828)|M
Platynus||ovipennis||(Mannerheim, 1843)|M
Oxypselaphus||pusillus||(LeConte, 1853)|M
# Harpalinae
Harpalus||froelichii||Sturm, 1818|E
Harpalus||calceatus||(Duftschmid, 1812)|E
Harpalus||rufipalpis||Sturm, 1818|E
Harpalus||luteicornis||(Duftschmid, 1812)|E
Harpalus||progrediens||Schauberger, 1922|E
Harpalus||modestus||Dejean, 1829|E
Harpalus||picipennis||(Duftschmid, 1812)|E
Harpalus||servus||(Duftschmid, 1812)|E
Harpalus||neglectus||Audinet-Serville, 1821|E
Harpalus||solitaris||Dejean, 1829|E
Harpalus||hirtipes||(Panzer, 1796)|E
Harpalus||caspius||(Steven, 1806)|E
Harpalus||flavescens||(Piller & Mitterpacher, 1783)|E
Harpalus||zabroides||Dejean, 1829|E
Harpalus||autumnalis||(Duftschmid, 1812)|E
Harpalus||fuscipalpis||Sturm, 1818|E
Harpalus||xanthopus||Gemminger & Harold, 1868|E
Harpalus||marginellus||Gyllenhal, 1827|E
Harpalus||laevipes||Zetterstedt, 1828|M
Harpalus||quadripunctatus||Dejean, 1829|E
Harpalus||tenebrosus||Dejean, 1829|E
Harpalus||pumilus||Sturm, 1818|E
Harpalus||saxicola||Dejean, 1829|E
Harpalus||melancholicus||Dejean, 1829|E
Harpalus||subcylindricus||Dejean, 1829|E
Harpalus||hospes||Sturm, 1818|E
Harpalus||politus||Dejean, 1829|E
Harpalus||dispar||Dejean, 1829|E
Harpalus||decipiens||Dejean, 1829|E
Harpalus||pensylvanicus||(De Geer, 1774)|M
Harpalus||caliginosus||(Fabricius, 1775)|M
Harpalus||erraticus||Say, 1823|M
Harpalus||herbivagus||Say, 1823|M
Harpalus||faunus||Say, 1823|M
Harpalus||erythropus||Dejean, 1829|M
Harpalus||compar||LeConte, 1847|M
Harpalus||fulgens||Csiki, 1932|M
Harpalus||somnulentus||Dejean, 1829|M
Harpalus||indigens||Casey, 1924|M
Harpalus||amputatus||Say, 1834|M
Harpalus||fraternus||LeConte, 1852|M
Harpalus||ochropus||Kirby, 1837|M
Harpalus||spadiceus||Dejean, 1829|M
Harpalus||capito||Morawitz, 1862|M
Harpalus||sinicus||Hope, 1845|M
Harpalus||tridens||Morawitz, 1862|M
Harpalus||corporosus||(Motschulsky, 1861)|M
Harpalus||chalcentus||Bates, 1873|M
Ophonus||melletii||(Heer, 1837)|E
Ophonus||rupicola||(Sturm, 1818)|E
Ophonus||schaubergerianus||Puel, 1937|E
Ophonus||parallelus||(Dejean, 1829)|E
Ophonus||stictus||Stephens, 1828|E
Ophonus||subquadratus||(Dejean, 1829)|E
Ophonus||diffinis||(Dejean, 1829)|E
Ophonus||similis||(Dejean, 1829)|E
Ophonus||subsinuatus||Rey, 1886|E
Ophonus||puncticollis||(Paykull, 1798)|E
Ophonus||gammeli||(Schauberger, 1932)|E
Anisodactylus||nemorivagus||(Duftschmid, 1812)|E
Anisodactylus||rusticus||(Say, 1823)|M
Anisodactylus||harrisii||LeConte, 1863|M
Anisodactylus||sanctaecrucis||(Fabricius, 1798)|M
Anisodactylus||merula||(Germar, 1824)|M
Anisodactylus||carbonarius||(Say, 1823)|M
Anisodactylus||nigerrimus||(Dejean, 1831)|M
Anisodactylus||ovularis||(Casey, 1914)|M
Anisodactylus||similis||LeConte, 1851|M
Anisodactylus||punctatipennis||Morawitz, 1862|M
Stenolophus||ochropezus||(Say, 1823)|M
Stenolophus||comma||(Fabricius, 1775)|M
Stenolophus||lecontei||(Chaudoir, 1868)|M
Stenolophus||lineola||(Fabricius, 1775)|M
Stenolophus||conjunctus||(Say, 1823)|M
Stenolophus||abdominalis||Gené, 1836|E
Stenolophus||discophorus||(Fischer von Waldheim, 1823)|E
Bradycellus||csikii||Laczó, 1912|E
Bradycellus||ruficollis||(Stephens, 1828)|E
Bradycellus||sharpi||Joy, 1912|E
Bradycellus||collaris||(Paykull, 1798)|E
Bradycellus||caucasicus||(Chaudoir, 1846)|E
Bradycellus||distinctus||(Dejean, 1829)|E
Acupalpus||dubius||Schilsky, 1888|E
Acupalpus||exiguus||Dejean, 1829|E
Acupalpus||parvulus||(Sturm, 1825)|E
Acupalpus||brunnipes||(Sturm, 1825)|E
Acupalpus||maculatus||(Schaum, 1860)|E
Acupalpus||luteatus||(Duftschmid, 1812)|E
Acupalpus||elegans||(Dejean, 1829)|E
Acinopus||ammophilus||Dejean, 1829|E
# Licininae, Panagaeinae
Licinus||aequatus||Audinet-Serville, 1821|E
Badister||collaris||Motschulsky, 1844|E
Badister||dilatatus||Chaudoir, 1837|E
Badister||peltatus||(Panzer, 1796)|E
Badister||meridionalis||Puel, 1925|E
Badister||neopulchellus||Lindroth, 1954|M
Badister||notatus||Haldeman, 1843|M
Badister||obtusus||LeConte, 1878|M
Dicaelus||purpuratus||Bonelli, 1813|M
Dicaelus||elongatus||Bonelli, 1813|M
Dicaelus||politus||Dejean, 1826|M
Dicaelus||dilatatus||Say, 1823|M
Dicaelus||teter||Bonelli, 1813|M
Dicaelus||sculptilis||Say, 1823|M
Dicaelus||ambiguus||Laferté-Sénectère, 1841|M
Dicaelus||furvus||Dejean, 1826|M
Chlaenius||sericeus||(Forster, 1771)|M
Chlaenius||tricolor||Dejean, 1826|M
Chlaenius||aestivus||Say, 1823|M
Chlaenius||emarginatus||Say, 1823|M
Chlaenius||erythropus||Germar, 1824|M
Chlaenius||laticollis||Say, 1823|M
Chlaenius||nemoralis||Say, 1823|M
Chlaenius||pennsylvanicus||Say, 1823|M
Chlaenius||impunctifrons||Say, 1823|M
Chlaenius||tomentosus||(Say, 1823)|M
Chlaenius||purpuricollis||Randall, 1838|M
Chlaenius||prasinus||Dejean, 1826|M
Chlaenius||niger||Randall, 1838|M
Chlaenius||leucoscelis||Chevrolat, 1835|M
Chlaenius||ruficauda||Chaudoir, 1856|M
Chlaenius||cordicollis||Kirby, 1837|M
Chlaenius||pallipes||(Gebler, 1823)|M
Chlaenius||micans||(Fabricius, 1792)|M
Chlaenius||naeviger||Morawitz, 1862|M
Chlaenius||costiger||Chaudoir, 1856|M
Chlaenius||virgulifer||Chaudoir, 1876|M
Chlaenius||ocreatus||Bates, 1873|M
Chlaenius||posticalis||Motschulsky, 1854|M
Chlaenius||circumdatus||Brullé, 1835|M
Chlaenius||quadrisulcatus||(Paykull, 1790)|E
Chlaenius||sulcicollis||(Paykull, 1798)|E
Chlaenius||flavipes||Ménétriés, 1832|M
Epomis||dejeanii||Dejean, 1831|M
Epomis||nigricans||(Wiedemann, 1821)|M
Oodes||gracilis||A. Villa & G.B. Villa, 1833|E
Oodes||amaroides||Dejean, 1831|M
Panagaeus||fasciatus||Say, 1823|M
Panagaeus||crucigerus||Say, 1823|M
Panagaeus||japonicus||Chaudoir, 1861|M
Tefflus||megerlei||(Fabricius, 1801)|M
# Lebiinae, Anthiinae, Graphipterinae, Helluoninae, Dryptinae
Lebia||grandis||Hentz, 1830|M
Lebia||viridis||Say, 1823|M
Lebia||analis||Dejean, 1825|M
Lebia||atriventris||Say, 1823|M
Lebia||fuscata||Dejean, 1825|M
Lebia||ornata||Say, 1823|M
Lebia||pulchella||Dejean, 1826|M
Lebia||vittata||(Fabricius, 1777)|M
Lebia||trimaculata||(Villers, 1789)|E
Cymindis||angularis||Gyllenhal, 1810|E
Cymindis||macularis||Fischer von Waldheim, 1824|E
Cymindis||variolosa||(Fabricius, 1794)|E
Cymindis||coadunata||Dejean, 1825|E
Cymindis||cribricollis||Dejean, 1831|M
Cymindis||limbata||Dejean, 1831|M
Dromius||angustus||Brullé, 1834|E
Dromius||schneideri||Crotch, 1871|E
Dromius||piceus||Dejean, 1831|M
Calleida||punctata||LeConte, 1846|M
Calleida||viridipennis||(Say, 1823)|M
Calleida||decora||(Fabricius, 1801)|M
Mormolyce||phyllodes||Hagenbach, 1825|M
Mormolyce||castelnaudi||Deyrolle, 1862|M
Mormolyce||hagenbachi||Westwood, 1862|M
Mormolyce||borneensis||Gestro, 1875|M
Anthia||sexguttata||(Fabricius, 1775)|M
Anthia||thoracica||(Thunberg, 1784)|M
Anthia||maxillosa||(Fabricius, 1793)|M
Anthia||venator||(Fabricius, 1792)|M
Anthia||cinctipennis||Lequien, 1832|M
Anthia||duodecimguttata||Bonelli, 1813|M
Thermophilum||sexmaculatum||(Fabricius, 1787)|M
Thermophilum||decemguttatum||(Linnaeus, 1764)|M
Graphipterus||serrator||(Forskål, 1775)|M
Graphipterus||multiguttatus||(Olivier, 1790)|M
Graphipterus||exclamationis||(Fabricius, 1792)|M
Helluo||costatus||Bonelli, 1813|M
Helluomorphoides||praeustus||(Dejean, 1825)|M
Helluomorphoides||ferrugineus||(LeConte, 1853)|M
Helluomorphoides||texanus||(LeConte, 1853)|M
Galerita||bicolor||(Drury, 1773)|M
Galerita||janus||(Fabricius, 1792)|M
Galerita||lecontei||Dejean, 1831|M
Galerita||atripes||LeConte, 1858|M
Zuphium||americanum||Dejean, 1831|M
# Brachininae, Paussinae
Brachinus||fumans||(Fabricius, 1781)|M
Brachinus||alternans||Dejean, 1825|M
Brachinus||americanus||(LeConte, 1844)|M
Brachinus||ovipennis||LeConte, 1863|M
Brachinus||cyanipennis||Say, 1823|M
Brachinus||quadripennis||Dejean, 1825|M
Brachinus||elongatulus||Chaudoir, 1876|M
Brachinus||janthinipennis||(Dejean, 1831)|M
Brachinus||tenuicollis||LeConte, 1844|M
Brachinus||bipustulatus||Quensel, 1806|E
Brachinus||ejaculans||Fischer von Waldheim, 1828|E
Brachinus||nigricornis||Gebler, 1829|E
Brachinus||brevicollis||Motschulsky, 1844|M
Brachinus||stenoderus||Bates, 1873|M
Pheropsophus||jessoensis||Morawitz, 1862|M
Pheropsophus||africanus||(Dejean, 1825)|M
Pheropsophus||aequinoctialis||(Linnaeus, 1763)|M
Pheropsophus||hispanicus||(Dejean, 1824)|E
Pheropsophus||verticalis||(Dejean, 1825)|M
Pheropsophus||occipitalis||(W.S. Macleay, 1825)|M
Pheropsophus||catoirei||(Dejean, 1825)|M
Pheropsophus||javanus||(Dejean, 1825)|M
Aptinus||displosor||(L. Dufour, 1811)|E
Aptinus||pyrenaeus||Dejean, 1825|E
Paussus||favieri||Fairmaire, 1851|E
Paussus||turcicus||Frivaldszky, 1835|E
Metrius||contractus||Eschscholtz, 1829|M
"""

# The user's notes on a few held taxa, by collection name.
NOTES = {
    "Carabus olympiae": "Specie protetta (Direttiva Habitat, allegati II e IV): esemplari di vecchia raccolta.",
}

LOTS = """
Carabus olympiae|Piemonte|piem|BI|Coggiola|Valle Sessera, Bocchetto Sessera|45.685200|8.185300|Faggeta|A vista|2|14/06/2018|M. Rossi|A12
Carabus olympiae|Piemonte|piem|BI|Pray|Alpe Noveis|45.674100|8.211600|Rododendreto|Trappole a caduta|1|02/07/2019|M. Rossi|A12
Carabus germarii fiorii|Abruzzo|abr|AQ|Pescasseroli|Val Fondillo, 1100 m|41.806100|13.787300|Faggeta|A vista|5|20/06/2017|M. Rossi|A04
Carabus germarii fiorii|Lazio|lazio|RI|Leonessa|Monte Terminillo, versante N|42.566000|12.962400|Faggeta|Trappole a caduta|7|11/07/2018|L. Bianchi|A04
Carabus lefebvrei bayardi|Calabria|calab|CS|San Giovanni in Fiore|Sila, Lorica|39.255400|16.697200|Faggeta|A vista|2|30/05/2018|M. Rossi|A05
Carabus rossii|Marche|mar|MC|Ussita|Monti Sibillini, Frontignano|42.943200|13.138900|Bosco misto|Trappole a caduta|4|09/09/2015|M. Rossi|A06
Calosoma sycophanta|Toscana|tosc|GR|Orbetello|Pineta di Feniglia|42.441300|11.212800|Pineta|A vista|3|18/05/2016|M. Rossi|B01
Calosoma sycophanta|Emilia-Romagna|emilrom|RA|Ravenna|Pineta San Vitale|44.418600|12.203500|Pineta|A vista|2|03/06/2019|G. Verdi|B01
Cicindela campestris campestris|Lombardia|lomb|BG|Clusone|Pian della Palù|45.887300|9.948100|Prato|A vista|+|25/04/2019|M. Rossi|A01
Cicindela campestris campestris|Trentino-Alto Adige|trent|TN|Pinzolo|Val Genova, 900 m|46.159200|10.765400|Greto|A vista|6|08/05/2018|M. Rossi|A01
Cychrus italicus|Liguria|lig|GE|Rezzoaglio|Lago delle Lame|44.527400|9.386100|Faggeta|Trappole a caduta|1|16/10/2017|M. Rossi|B02
Nebria brevicollis|Veneto|ven|VI|Asiago|Bosco del Kaberlaba|45.875600|11.510200|Bosco misto|Trappole a caduta|++|12/05/2019|M. Rossi|B03
Pterostichus melanarius|Friuli-Venezia Giulia|fvg|UD|Tarvisio|Foresta di Tarvisio|46.505100|13.578300|Prato umido|Trappole a caduta|7|21/08/2016|L. Bianchi|B04
Harpalus rufipes|Sardegna|sar|NU|Dorgali|Cala Gonone|40.281700|9.631900|Macchia|Trappola luminosa|+|15/07/2017|M. Rossi|B07
Percus paykulli|Toscana|tosc|FI|Firenzuola|Passo della Futa|44.120500|11.385200|Faggeta|Trappole a caduta|3|22/09/2016|M. Rossi|B06
Abax parallelepipedus|Molise|mol|IS|Capracotta|Giardino della Flora Appenninica|41.833400|14.266300|Faggeta|Trappole a caduta|4|10/06/2019|M. Rossi|B05
Brachinus crepitans|Sicilia|sic|PA|Castelbuono|Madonie, Piano Sempria|37.931200|14.088400|Prato|Sotto pietre|6|04/04/2018|G. Verdi|B09
Chlaenius velutinus|Umbria|umb|PG|Castiglione del Lago|Lago Trasimeno, riva|43.127500|12.050200|Sponda fangosa|A vista|2|19/05/2017|M. Rossi|B08
"""
