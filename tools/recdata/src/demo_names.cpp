/*
 * Supplies the fixed word lists and base records from which a demo company's accounts, goods,
 * banks and addresses can be composed. Each function returns a read-only span over a constant
 * array local to it, so there is no initialisation order to respect and no state shared between
 * calls. The tables still depend on one another: account kinds are spelled both in the base
 * accounts and in the kind lists, and goods prefixes recur in two tables. Row order and count are
 * visible to callers, so adding, removing or moving a row can change which entry a given index or
 * seeded draw reaches.
 */
#include "demo_names.h"

namespace recdata::demo {

std::span<const Town> Towns() {
  static const Town kTowns[] = {
      {"İstanbul", "İSTANBUL", "Kadıköy", "34710", "0216", "Kadıköy", "İST"},
      {"İstanbul", "İSTANBUL", "Beşiktaş", "34353", "0212", "Beşiktaş", "İST"},
      {"İstanbul", "İSTANBUL", "Şişli", "34360", "0212", "Şişli", "İST"},
      {"Ankara", "ANKARA", "Çankaya", "06690", "0312", "Çankaya", "ANK"},
      {"Ankara", "ANKARA", "Yenimahalle", "06170", "0312", "Yenimahalle", "ANK"},
      {"İzmir", "İZMİR", "Konak", "35250", "0232", "Konak", "İZM"},
      {"İzmir", "İZMİR", "Bornova", "35040", "0232", "Bornova", "İZM"},
      {"Bursa", "BURSA", "Osmangazi", "16040", "0224", "Osmangazi", "BUR"},
      {"Antalya", "ANTALYA", "Muratpaşa", "07100", "0242", "Muratpaşa", "ANT"},
      {"Adana", "ADANA", "Seyhan", "01010", "0322", "Seyhan", "ADN"},
      {"Konya", "KONYA", "Selçuklu", "42050", "0332", "Selçuk", "KON"},
      {"Gaziantep", "GAZİANTEP", "Şahinbey", "27010", "0342", "Şahinbey", "GAZ"},
      {"Kayseri", "KAYSERİ", "Kocasinan", "38010", "0352", "Kocasinan", "KAY"},
      {"Eskişehir", "ESKİŞEHİR", "Tepebaşı", "26010", "0222", "Tepebaşı", "ESK"},
      {"Trabzon", "TRABZON", "Merkez", "61030", "0462", "Karadeniz", "TRB"},
      {"Samsun", "SAMSUN", "İlkadım", "55030", "0362", "19 Mayıs", "SAM"},
      {"Denizli", "DENİZLİ", "Merkez", "20070", "0258", "Pamukkale", "DEN"},
      {"Mersin", "MERSİN", "Yenişehir", "33110", "0324", "Liman", "MER"},
  };
  // The span only points at the array. Static storage keeps it valid after the return, and its
  // length follows the number of rows.
  return kTowns;
}

std::span<const BaseAccount> BaseAccounts() {
  // Eight customers (120) and four suppliers (320) make up the dozen. The number after the contact
  // fits a zero-based row of Towns(): 14 reaches Trabzon and 17 the last row, Mersin, so inserting
  // or moving towns would relocate these accounts. Suppliers have a credit limit of 0.
  static const BaseAccount kAccounts[] = {
      {"120.001", "Anadolu Gıda San. ve Tic. A.Ş.", "Ahmet Yılmaz", 0, "TOPTAN", 1500000000},
      {"120.002", "Yıldız Tekstil Ltd. Şti.", "Ayşe Demir", 7, "BAYİ", 750000000},
      {"120.003", "Ege Zeytincilik A.Ş.", "Mehmet Öztürk", 6, "TOPTAN", 1000000000},
      {"120.004", "Karadeniz Balıkçılık Ltd. Şti.", "Hüseyin Şahin", 14, "BAYİ", 400000000},
      {"120.005", "Çağlar Kırtasiye - Çağlar Aydın", "Çağlar Aydın", 3, "PERAKENDE", 150000000},
      {"120.006", "Güneş Hırdavat ve Nalburiye", "İbrahim Güneş", 10, "PERAKENDE", 200000000},
      {"120.007", "Toros Yapı Malzemeleri A.Ş.", "Zeynep Kılıç", 17, "TOPTAN", 1200000000},
      {"120.008", "Şahin Mobilya Dekorasyon", "Elif Şahin", 12, "BAYİ", 300000000},
      {"320.001", "Marmara Ambalaj San. A.Ş.", "Murat Koç", 2, "TEDARİKÇİ", 0},
      {"320.002", "Uludağ Un Fabrikası A.Ş.", "Gökhan Uçar", 7, "TEDARİKÇİ", 0},
      {"320.003", "İpek Yolu Nakliyat ve Lojistik", "Serkan Polat", 11, "NAKLİYE", 0},
      {"320.004", "Doğan Elektrik Malzemeleri Ltd.", "Özlem Doğan", 4, "TEDARİKÇİ", 0},
  };
  return kAccounts;
}

// With 24 first names and 30 surnames there are 720 pairs, among them contacts of the base
// accounts such as Ahmet Yılmaz, so a person's name does not identify an account.
std::span<const char* const> FirstNames() {
  static const char* const k[] = {"Ahmet", "Mehmet", "Mustafa", "Ali",    "Hüseyin", "Hasan",  "İbrahim", "Murat",
                                  "Ömer",  "Yusuf",  "Emre",    "Serkan", "Gökhan",  "Ayşe",   "Fatma",   "Emine",
                                  "Hatice", "Zeynep", "Elif",   "Özlem",  "Şule",    "Çiğdem", "Gülşen",  "Sevgi"};
  return k;
}

std::span<const char* const> Surnames() {
  static const char* const k[] = {"Yılmaz", "Kaya",   "Demir",  "Çelik",   "Şahin",   "Yıldız", "Öztürk",
                                  "Arslan", "Doğan",  "Koç",    "Kurt",    "Özdemir", "Erdem",  "Tekin",
                                  "Aksoy",  "Güler",  "Polat",  "Çetin",   "Kılıç",   "Yavuz",  "Bulut",
                                  "Ünal",   "Şimşek", "Korkmaz", "Akın",   "Karaca",  "Güneş",  "Ateş",
                                  "Bozkurt", "Uçar"};
  return k;
}

// 30 roots, 20 sectors and 6 forms give 3600 titles, while scale 47 already adds 79 * 46 = 3634
// accounts, so these parts alone cannot keep titles unique. They can even rebuild the title of
// 120.001: Anadolu, Gıda, San. ve Tic. A.Ş. Only the account code tells accounts apart.
std::span<const char* const> FirmRoots() {
  static const char* const k[] = {"Akdeniz", "Anadolu", "Asya",      "Başkent",   "Boğaziçi",   "Çamlıca",
                                  "Doğu",    "Ege",     "Erciyes",   "Fırat",     "Gökkuşağı",  "Güney",
                                  "Haliç",   "Işık",    "Kapadokya", "Karadeniz", "Kardeşler",  "Kuzey",
                                  "Marmara", "Meram",   "Nehir",     "Orkide",    "Özgür",      "Palandöken",
                                  "Sakarya", "Selçuk",  "Toros",     "Uludağ",    "Yeşilırmak", "Zirve"};
  return k;
}

// An entry may contain a blank (Yapı Market), so splitting a finished title at blanks does not
// recover its parts.
std::span<const char* const> Sectors() {
  static const char* const k[] = {"Gıda",       "Tekstil",     "İnşaat",    "Otomotiv",      "Kırtasiye",
                                  "Mobilya",    "Elektrik",    "Hırdavat",  "Kimya",         "Ambalaj",
                                  "Turizm",     "Nakliyat",    "Tarım",     "Plastik",       "Matbaacılık",
                                  "Bilgisayar", "Temizlik",    "Yapı Market", "Medikal",     "Pazarlama"};
  return k;
}

std::span<const char* const> FirmForms() {
  static const char* const k[] = {"Ltd. Şti.", "A.Ş.", "San. ve Tic. A.Ş.", "Tic. Ltd. Şti.", "ve Ortakları",
                                  "Koll. Şti."};
  return k;
}

// The entries include the street type, and two already contain a number, as in Sanayi Sitesi 3.
// Blok.
std::span<const char* const> Streets() {
  static const char* const k[] = {"Atatürk Caddesi",  "Cumhuriyet Caddesi", "İstiklal Caddesi",  "İnönü Bulvarı",
                                  "Gazi Bulvarı",     "Fevzi Çakmak Sokak", "Menekşe Sokak",     "Lale Sokak",
                                  "Çınar Sokak",      "Mimar Sinan Caddesi", "Barbaros Bulvarı", "Hürriyet Caddesi",
                                  "Bağdat Caddesi",   "Sanayi Sitesi 3. Blok", "Organize Sanayi 12. Cadde",
                                  "Kıbrıs Şehitleri Caddesi"};
  return k;
}

std::span<const char* const> Neighbourhoods() {
  static const char* const k[] = {"Cumhuriyet Mah.", "Yeni Mah.",     "Fatih Mah.",  "Yıldız Mah.",
                                  "Çamlık Mah.",     "Gültepe Mah.",  "Esentepe Mah.", "Şirinevler Mah."};
  return k;
}

// The first three kinds also occur as literals in BaseAccounts(), so a changed spelling has to be
// changed there too. KAMU occurs in no base account.
std::span<const char* const> CustomerKinds() {
  static const char* const k[] = {"TOPTAN", "BAYİ", "PERAKENDE", "KAMU"};
  return k;
}

// TEDARİKÇİ and NAKLİYE are repeated in BaseAccounts() and must match it; HİZMET occurs only here.
std::span<const char* const> SupplierKinds() {
  static const char* const k[] = {"TEDARİKÇİ", "NAKLİYE", "HİZMET"};
  return k;
}

// Twelve names cover the largest scale without repeating: 4 + 1999 / 250 = 11 banks at scale 2000.
// A maximum scale above 2250 would need 13.
std::span<const char* const> BankNames() {
  static const char* const k[] = {"Boğaziçi Bankası",     "Anadolu Ticaret Bankası", "Ege Kalkınma Bankası",
                                  "Karadeniz Bankası",    "Toros Yatırım Bankası",   "Marmara Emek Bankası",
                                  "Başkent Sanayi Bankası", "Fırat Ziraat Bankası",  "Uludağ Bankası",
                                  "Yeşilırmak Bankası",   "Kapadokya Bankası",       "Haliç Bankası"};
  return k;
}

std::span<const char* const> BankBranches() {
  static const char* const k[] = {"Kadıköy Şubesi", "Karaköy Şubesi", "Kızılay Şubesi",  "Alsancak Şubesi",
                                  "Merkez Şubesi",  "Osmangazi Şubesi", "Ticari Şube",   "Sanayi Şubesi"};
  return k;
}

std::span<const BaseItem> BaseItems() {
  // A further unit holds a factor against the main unit and a flag for its direction. False means
  // the further unit contains that many main units (1 Koli = 4 Teneke); true means the main unit
  // contains that many of it (1 Çuval = 50 kg). A third unit also counts in main units: a Gros is
  // 144 pencils, not 12 dozen. Empty braces leave the third unit out. GDA-0003 is the only row
  // here with VAT rate 1, so removing it takes that rate out of the base goods.
  static const BaseItem kItems[] = {
      {"GDA-0001", "Ayçiçek Yağı 5 lt", "Teneke", {"Koli", 4, false}, {}, 310000, 8, 50, "GIDA", "YERLİ"},
      {"GDA-0002", "Toz Şeker 50 kg", "Çuval", {"kg", 50, true}, {}, 1750000, 8, 20, "GIDA", "YERLİ"},
      {"GDA-0003", "Buğday Unu 50 kg", "Çuval", {"kg", 50, true}, {}, 1200000, 1, 40, "GIDA", "YERLİ"},
      {"GDA-0004", "Çay 1 kg", "Paket", {"Koli", 12, false}, {}, 185000, 8, 100, "GIDA", "YERLİ"},
      {"GDA-0005", "Pirinç Baldo 1 kg", "Paket", {"Koli", 10, false}, {}, 62000, 8, 200, "GIDA", "YERLİ"},
      {"GDA-0006", "Kırmızı Mercimek 1 kg", "Paket", {"Koli", 10, false}, {}, 38000, 8, 200, "GIDA", "YERLİ"},
      {"GDA-0007", "Makarna 500 g", "Paket", {"Koli", 20, false}, {"Palet", 1200, false}, 14500, 8, 500, "GIDA",
       "YERLİ"},
      {"GDA-0008", "Domates Salçası 830 g", "Kutu", {"Koli", 12, false}, {}, 42000, 8, 150, "GIDA", "YERLİ"},
      {"TMZ-0001", "Çamaşır Deterjanı 4 kg", "Paket", {"Koli", 4, false}, {}, 145000, 18, 60, "TEMİZLİK", "İTHAL"},
      {"KRT-0001", "Fotokopi Kağıdı A4", "Top", {"Koli", 5, false}, {}, 155000, 18, 80, "KIRTASİYE", "İTHAL"},
      {"KRT-0002", "Kurşun Kalem", "Adet", {"Düzine", 12, false}, {"Gros", 144, false}, 4500, 18, 1000, "KIRTASİYE",
       "YERLİ"},
      {"KRT-0003", "Dosya Klasörü Geniş", "Adet", {"Koli", 50, false}, {}, 22000, 18, 300, "KIRTASİYE", "YERLİ"},
      {"YAP-0001", "Portland Çimento 50 kg", "Torba", {"Ton", 20, false}, {}, 145000, 18, 400, "YAPI", "YERLİ"},
      {"ELK-0001", "Bakır Kablo 2,5 mm", "Metre", {"Top", 100, false}, {}, 11000, 18, 2000, "ELEKTRİK", "YERLİ"},
      {"ELK-0002", "Floresan Lamba 40 W", "Adet", {"Koli", 25, false}, {}, 65000, 18, 250, "ELEKTRİK", "İTHAL"},
  };
  return kItems;
}

std::span<const ItemFamily> ItemFamilies() {
  // Unlike a base item, a family has a code prefix without a number and a lower and upper price
  // instead of one price. The prefixes are those of BaseItems(), where GDA runs to GDA-0008, so a
  // number added here must avoid the ones used there. Unit factors follow the same rule: 1 Ton =
  // 40 bags of 25 kg. Ekmeklik Un is the only family with VAT rate 1.
  static const ItemFamily k[] = {
      {"GDA", "GIDA", "Zeytinyağı 1 lt", "Şişe", {"Koli", 12, false}, {}, 250000, 420000, 8},
      {"GDA", "GIDA", "Bulgur 5 kg", "Paket", {"Koli", 4, false}, {}, 90000, 160000, 8},
      {"GDA", "GIDA", "Nohut 1 kg", "Paket", {"Koli", 10, false}, {}, 45000, 70000, 8},
      {"GDA", "GIDA", "Kuru Fasulye 1 kg", "Paket", {"Koli", 10, false}, {}, 55000, 90000, 8},
      {"GDA", "GIDA", "Süzme Bal 850 g", "Kavanoz", {"Koli", 12, false}, {}, 180000, 320000, 8},
      {"GDA", "GIDA", "Kayısı Reçeli 380 g", "Kavanoz", {"Koli", 24, false}, {}, 45000, 75000, 8},
      {"GDA", "GIDA", "Ekmeklik Un 25 kg", "Çuval", {"kg", 25, true}, {}, 550000, 800000, 1},
      {"TMZ", "TEMİZLİK", "Bulaşık Deterjanı 1 lt", "Şişe", {"Koli", 12, false}, {}, 40000, 75000, 18},
      {"TMZ", "TEMİZLİK", "Sıvı Sabun 1,5 lt", "Şişe", {"Koli", 8, false}, {}, 50000, 90000, 18},
      {"TMZ", "TEMİZLİK", "Çamaşır Suyu 4 lt", "Bidon", {"Koli", 4, false}, {}, 60000, 95000, 18},
      {"KRT", "KIRTASİYE", "Tükenmez Kalem", "Adet", {"Düzine", 12, false}, {"Gros", 144, false}, 5000, 12000, 18},
      {"KRT", "KIRTASİYE", "Defter 100 Yaprak", "Adet", {"Koli", 50, false}, {}, 15000, 30000, 18},
      {"KRT", "KIRTASİYE", "Boya Kalemi 12'li", "Kutu", {"Koli", 24, false}, {}, 30000, 60000, 18},
      {"YAP", "YAPI", "İnşaat Demiri 12 mm", "kg", {"Ton", 1000, false}, {}, 20000, 30000, 18},
      {"YAP", "YAPI", "Sönmüş Kireç 25 kg", "Torba", {"Ton", 40, false}, {}, 70000, 110000, 18},
      {"YAP", "YAPI", "Saten Alçı 25 kg", "Torba", {"Ton", 40, false}, {}, 90000, 140000, 18},
      {"ELK", "ELEKTRİK", "Topraklı Priz", "Adet", {"Koli", 50, false}, {}, 25000, 45000, 18},
      {"ELK", "ELEKTRİK", "Otomatik Sigorta 16 A", "Adet", {"Koli", 20, false}, {}, 60000, 110000, 18},
      {"ELK", "ELEKTRİK", "Antigron Kablo 3x1,5", "Metre", {"Top", 100, false}, {}, 15000, 25000, 18},
  };
  return k;
}

// 19 families times 6 variants give 114 names, fewer than the (N - 1) / 4 added cards from scale
// 461 on (460 / 4 = 115), so family and variant cannot identify a card by themselves.
std::span<const char* const> ItemVariants() {
  static const char* const k[] = {"", "Ekonomik", "Özel Seri", "Extra", "Birinci Kalite", "İhracat"};
  return k;
}

// The central warehouse has no entry, so the list is one shorter than the number of warehouses.
std::span<const char* const> Warehouses() {
  static const char* const k[] = {"Ankara Şube Deposu", "İzmir Bölge Deposu", "Gebze Lojistik Depo"};
  return k;
}

std::span<const char* const> Users() {
  static const char* const k[] = {"YÖNETİCİ", "MUHASEBE", "SATIŞ"};
  return k;
}

// January is at index 0, so month m is at m - 1: 15/3/1995 takes index 2, Mart. Indexing a span
// with 12 is undefined behaviour, not a wrap to January. Due dates reach into 1996, so a month
// name without its year can be ambiguous.
std::span<const char* const> Months() {
  static const char* const k[] = {"Ocak",   "Şubat",   "Mart",  "Nisan",  "Mayıs", "Haziran",
                                  "Temmuz", "Ağustos", "Eylül", "Ekim",   "Kasım", "Aralık"};
  return k;
}

// The two branch codes end in the town codes ANK and İZM from Towns(), repeated here as literals.
std::span<const char* const> SlipCodes() {
  static const char* const k[] = {"MERKEZ", "ŞUBE-ANK", "ŞUBE-İZM", "PEŞİN", "VADELİ", "KAMPANYA"};
  return k;
}

}  // namespace recdata::demo
