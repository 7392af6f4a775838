/*
 * Keeps the blank chart of accounts as a constant table and turns a catalogue entry into a new
 * data file, either at a given path or as bytes in memory. BlankImage makes a temporary directory,
 * has CreateBlankFile build the file there, reads it back and clears up. CreateBlankFile creates
 * the file from the entry's definition and, for HPLN alone, inserts one record for each table row.
 * ChartRecord builds those records, converting names from UTF-8 to cp1254. Status codes pass up
 * unchanged as 16-bit values, with 0 for success.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "datafiles/catalogue.h"
#include "suite/cp1254.h"

namespace datafiles {
namespace {

// The blank chart: id, code, name, class. Ids 1 to 243 go in code order to
// the codes outside the late list, skipping 46, 112, 128, 145 and 190; the
// late list (127, 179, 190, 195, 295, 393, 645, 646, 647, 655, 656, 233, 336,
// 397, 436, 657, 170, 350) has 244 to 261 in that order. Classes: 100-299 0,
// 300-599 1, 600-699 3 but 655-657 4, 700-799 4.
const ChartAccount kChart[] = {
    {1, "100", "Kasa", 0},
    {2, "101", "Alınan Çekler", 0},
    {3, "102", "Bankalar", 0},
    {4, "103", "Verilen Çekler ve Ödeme Emirleri (-)", 0},
    {5, "108", "Diğer Hazır Değerler", 0},
    {6, "110", "Hisse Senetleri", 0},
    {7, "111", "Özel Kesim Tahvil Senet ve Bonoları", 0},
    {8, "112", "Kamu Kesimi Tahvil Senet ve Bonoları", 0},
    {9, "118", "Diğer Menkul Kıymetler", 0},
    {10, "119", "Menkul Kıymetler Değer Düşüklüğü Karşılığı (-)", 0},
    {11, "120", "Alıcılar", 0},
    {12, "121", "Alacak Senetleri", 0},
    {13, "122", "Alacak Senetleri Reeskontu (-)", 0},
    {14, "126", "Verilen Depozito ve Teminatlar", 0},
    {244, "127", "Diğer Ticari Alacaklar", 0},
    {15, "128", "Şüpheli Ticari Alacaklar", 0},
    {16, "129", "Şüpheli Ticari Alacaklar Karşılığı (-)", 0},
    {17, "131", "Ortaklardan Alacaklar", 0},
    {18, "132", "İştiraklerden Alacaklar", 0},
    {19, "133", "Bağlı Ortaklardan Alacaklar", 0},
    {20, "135", "Personelden Alacaklar", 0},
    {21, "136", "Diğer Çeşitli Alacaklar", 0},
    {22, "137", "Diğer Alacak Senetleri Reeskontu (-)", 0},
    {23, "138", "Şüpheli Diğer Alacaklar", 0},
    {24, "139", "Şüpheli Diğer Alacaklar Karşılığı (-)", 0},
    {25, "150", "İlk Madde ve Malzeme", 0},
    {26, "151", "Yarı Mamuller - Üretim", 0},
    {27, "152", "Mamüller", 0},
    {28, "153", "Ticari Mallar", 0},
    {29, "157", "Diğer Stoklar", 0},
    {30, "158", "Stok Değer Düşüklüğü Karşılığı (-)", 0},
    {31, "159", "Verilen Sipariş Avansları", 0},
    {260, "170", "Yıllara Yaygın İnşaat ve Onarım Maliyetleri", 0},
    {245, "179", "Taşeronlara Verilen Avanslar", 0},
    {32, "180", "Gelecek Aylara Ait Giderler", 0},
    {33, "181", "Gelir Tahakkukları", 0},
    {246, "190", "Devreden Katma Değer Vergisi", 0},
    {34, "191", "İndirilecek Katma Değer Vergisi", 0},
    {35, "192", "Diğer KDV", 0},
    {36, "193", "Peşin Ödenen Vergiler ve Fonlar", 0},
    {247, "195", "İş Avanları", 0},
    {37, "196", "Personel Avansları", 0},
    {38, "197", "Sayım ve Tesüllüm Noksanları", 0},
    {39, "198", "Diğer Çeşitleri Dönen Varlıklar", 0},
    {40, "199", "Diğer Dönen Varlıklar Karşılığı (-)", 0},
    {41, "220", "Alıcılar (Uzun Vadeli)", 0},
    {42, "221", "Alacak Senetleri (Uzun Vadeli)", 0},
    {43, "222", "Alacak Senetleri Reeskontu (Uzun Vadeli) (-)", 0},
    {44, "226", "Verilen Depozito ve Teminatlar (Uzun Vadeli)", 0},
    {45, "229", "Şüpheli Ticari Alacaklar (Uzun Vadeli) (-)", 0},
    {47, "231", "Ortaklardan Alacaklar", 0},
    {48, "232", "İştiraklerden Alacaklar", 0},
    {255, "233", "Bağlı Ortaklardan Alacaklar", 0},
    {49, "235", "Personelden Alacaklar", 0},
    {50, "236", "Diğer Çeşitli Alacaklar", 0},
    {51, "237", "Diğer Alacak Senetleri Reeskontu (-)", 0},
    {52, "239", "Şüpheli Diğer Alacaklar Karşılığı (-)", 0},
    {53, "240", "Bağlı Menkul Kıymetler", 0},
    {54, "241", "Bağlı Menkul Kıymetler Değer D. Karşılığı (-)", 0},
    {55, "242", "İştirakler", 0},
    {56, "243", "İştiraklere Sermaye Taahhütleri (-)", 0},
    {57, "244", "İştirakler Sermaye Payları D. D. Karşılığı (-)", 0},
    {58, "245", "Bağlı Ortaklıklar", 0},
    {59, "246", "Bağlı Ortaklıklara Sermaye Taahhütleri (-)", 0},
    {60, "247", "Bağlı Ortaklıklar S. Payları D. D. Karşılığı (-)", 0},
    {61, "248", "Diğer Mali Duran Varlıklar", 0},
    {62, "249", "Diğer Mali Duran Varlıklar Karşılığı (-)", 0},
    {63, "250", "Arazi ve Arsalar", 0},
    {64, "251", "Yeraltı ve Yerüstü Düzenleri", 0},
    {65, "252", "Binalar", 0},
    {66, "253", "Tesis, Makine ve Cihazlar", 0},
    {67, "254", "Taşıtlar", 0},
    {68, "255", "Demirbaşlar", 0},
    {69, "256", "Diğer Maddi Duran Varlıklar", 0},
    {70, "257", "Birikmiş Amortismanlar (-)", 0},
    {71, "258", "Yapılmakta Olan Yatırımlar", 0},
    {72, "259", "Verilen Avanslar", 0},
    {73, "260", "Haklar", 0},
    {74, "261", "Şerefiye", 0},
    {75, "262", "Kuruluş ve Örgütlenme Giderleri", 0},
    {76, "263", "Araştırma ve Geliştirme Giderleri", 0},
    {77, "264", "Özel Maliyetler", 0},
    {78, "267", "Diğer Maddi Olmayan Duran Varlıklar", 0},
    {79, "268", "Birikmiş Amortismanlar (-)", 0},
    {80, "269", "Verilen Avanslar", 0},
    {81, "271", "Arama Giderleri", 0},
    {82, "272", "Hazırlık ve Geliştirme Giderleri", 0},
    {83, "277", "Diğer Özel Tükenmeye Tabi Varlıklar", 0},
    {84, "278", "Birikmiş Tükenme Payları (-)", 0},
    {85, "279", "Verilen Avanslar", 0},
    {86, "280", "Gelecek Yıllara Ait Giderler", 0},
    {87, "281", "Gelir Tahakkukları", 0},
    {88, "291", "Gelecek Yıllarda İndirilecek KDV", 0},
    {89, "292", "Diğer KDV", 0},
    {90, "293", "Gelecek Yıllar İhtiyacı Stoklar", 0},
    {91, "294", "Elden Çıkarılacak Stoklar ve Maddi Duran Varlıklar", 0},
    {248, "295", "Peşin Ödenen Vergiler ve Fonlar", 0},
    {92, "297", "Diğer Çeşitli Duran Varlıklar", 0},
    {93, "298", "Stok Değer Düşüklüğü Karşılığı (-)", 0},
    {94, "299", "Birikmiş Amortismanlar (-)", 0},
    {95, "300", "Banka Kredileri", 1},
    {96, "303", "Uzun Vadeli Kredilerin Anapara Taksitleri ve F.", 1},
    {97, "304", "Tahvil Anapara Taksit ve Faizleri", 1},
    {98, "305", "Çıkarılmış Bonolar ve Senetler", 1},
    {99, "306", "Çıkarılmış Diğer Menkul Kıymetler", 1},
    {100, "308", "Menkul Kıymetler İhraç Farkı (-)", 1},
    {101, "309", "Diğer Mali Borçlar", 1},
    {102, "320", "Satıcılar", 1},
    {103, "321", "Borç Senetleri", 1},
    {104, "322", "Borç Senetleri Reeskontu (-)", 1},
    {105, "326", "Alınan Depozito ve Teminatlar", 1},
    {106, "329", "Diğer Ticari Borçlar", 1},
    {107, "331", "Ortaklara Borçlar", 1},
    {108, "332", "İştiraklere Borçlar", 1},
    {109, "333", "Bağlı Ortaklıklara Borçlar", 1},
    {110, "335", "Personele Olan Borçlar", 1},
    {256, "336", "Diğer Çeşitli Boçlar", 1},
    {111, "337", "Diğer Borç Senetleri Reeskontu (-)", 1},
    {113, "340", "Alınan Sipariş Avansları", 1},
    {114, "349", "Alınan Diğer Avanslar", 1},
    {261, "350", "Yıllara Yaygın İnşaat ve Onarım Hakediş Bedelleri", 1},
    {115, "360", "Ödenecek Vergi ve Fonlar", 1},
    {116, "361", "Ödenecek Sosyal Güvenlik Kesintileri", 1},
    {117, "368", "Vadesi Geçmiş, Ertelenmiş veya T. Vergi ve D. Y.", 1},
    {118, "369", "Ödenecek Diğer Yükümlülükler", 1},
    {119, "370", "Dönem Karı Vergi ve Diğer Yasal Y. Karşılıkları", 1},
    {120, "371", "Dönem K. Peş. Ödenen Vergi ve D. Yükümlülükler (-)", 1},
    {121, "372", "Kıdem Tazminatı Karşılığı", 1},
    {122, "373", "Maliyet Giderleri Karşılığı", 1},
    {123, "379", "Diğer Borç ve Gider Karşılıkları", 1},
    {124, "380", "Gelecek Aylara Ait Gelirler", 1},
    {125, "381", "Gider Tahakkukları", 1},
    {126, "391", "Hesaplanan KDV", 1},
    {127, "392", "Diğer KDV", 1},
    {249, "393", "Merkez ve Şubeler Cari hesabı", 1},
    {257, "397", "Sayım ve Tesellüm Fazlaları", 1},
    {129, "399", "Diğer Çeşitli Yabancı Kaynaklar", 1},
    {130, "400", "Banka Kredileri (Uzun Vadeli)", 1},
    {131, "405", "Çıkarılmış Tahviller", 1},
    {132, "407", "Çıkarılmış Diğer Menkul Kıymetler (Uzun Vadeli)", 1},
    {133, "408", "Menkul Kıymetler İhraç Farkı (Uzun Vadeli) (-)", 1},
    {134, "409", "Diğer Mali Borçlar (Uzun Vadeli)", 1},
    {135, "420", "Satıcılar (Uzun Vadeli)", 1},
    {136, "421", "Borç Senetleri (Uzun Vadeli)", 1},
    {137, "422", "Borç Senetleri Reeskontu (Uzun Vadeli) (-)", 1},
    {138, "426", "Alınan Depozito ve Teminatlar (Uzun Vadeli)", 1},
    {139, "429", "Diğer Ticari Borçlar (Uzun Vadeli)", 1},
    {140, "431", "Ortaklara Borçlar (Uzun Vadeli)", 1},
    {141, "432", "İştiraklere Borçlar (Uzun Vadeli)", 1},
    {142, "433", "Bağlı Ortaklıklara Borçlar (Uzun Vadeli)", 1},
    {258, "436", "Diğer Çeşitli Borçlar", 1},
    {143, "437", "Diğer Borç Senetleri Reeskontu (Uzun Vadeli) (-)", 1},
    {144, "438", "Kamuya Olan, Ertelenmiş-Taksitlendirilmiş Borçlar", 1},
    {146, "440", "Alınan Sipariş Avansları (Uzun Vadeli)", 1},
    {147, "449", "Alınan Diğer Avanslar (Uzun Vadeli)", 1},
    {148, "472", "Kıdem Tazminatı Karşılığı (Uzun Vadeli)", 1},
    {149, "479", "Diğer Borç ve Gider Karşılıkları (Uzun Vadeli)", 1},
    {150, "480", "Gelecek Yıllara Ait Gelirler", 1},
    {151, "481", "Gider Tahakkukları (Uzun Vadeli)", 1},
    {152, "492", "Gelecek Yıllara Ertelenen veya Terkin Edilecek KDV", 1},
    {153, "493", "Tesise Katılma Payları", 1},
    {154, "499", "Diğer Çeşitli Uzun Vadeli Yabancı Kaynaklar", 1},
    {155, "500", "Sermaye", 1},
    {156, "501", "Ödenmemiş Sermaye (-)", 1},
    {157, "520", "Hisse Senedi İhraç Primleri", 1},
    {158, "521", "Hisse Senedi İptal Karları", 1},
    {159, "522", "Maddi Duran Varlıklar Yeniden Değerleme Artışları", 1},
    {160, "523", "İştirakler Yeniden Değerleme Artışları", 1},
    {161, "529", "Diğer Sermaye Yedekleri", 1},
    {162, "540", "Yasal Yedekler", 1},
    {163, "541", "Statü Yedekleri", 1},
    {164, "542", "Olağanüstü Yedekler", 1},
    {165, "548", "Diğer Kar Yedekleri", 1},
    {166, "549", "Özel Fonlar", 1},
    {167, "570", "Geçmiş Yıllar Karları", 1},
    {168, "580", "Geçmiş Yıllar Zararları (-)", 1},
    {169, "590", "Dönem Net Karı", 1},
    {170, "591", "Dönem Net Zararı (-)", 1},
    {171, "600", "Yurtiçi Satışlar", 3},
    {172, "601", "Yurtdışı Satışlar", 3},
    {173, "602", "Diğer Gelirler", 3},
    {174, "610", "Satıştan İadeler (-)", 3},
    {175, "611", "Satış İskontoları (-)", 3},
    {176, "612", "Diğer İndirimler (-)", 3},
    {177, "620", "Satılan Mamuller Maliyeti (-)", 3},
    {178, "621", "Satılan Ticari Mallar Maliyeti (-)", 3},
    {179, "622", "Satılan Hizmet Maliyeti (-)", 3},
    {180, "623", "Diğer Satışların Maliyeti (-)", 3},
    {181, "630", "Araştırma ve Geliştirme Giderleri (-)", 3},
    {182, "631", "Pazarlama, Satış ve Dağıtım Giderleri (-)", 3},
    {183, "632", "Genel Yönetim Giderleri (-)", 3},
    {184, "640", "İştiraklerden Temettü Gelirleri", 3},
    {185, "641", "Bağlı Ortaklıklardan Temettü Gelirleri", 3},
    {186, "642", "Faiz Gelirleri", 3},
    {187, "643", "Komisyon Gelirleri", 3},
    {188, "644", "Konusu Kalmayan Karşılıklar", 3},
    {250, "645", "Menkul Kıymet Satış Karları", 3},
    {251, "646", "Kambiyo  Karları", 3},
    {252, "647", "Reeskont Faizi Gelirleri", 3},
    {189, "649", "Faaliyetle İlgili Diğer Olağan Gelir ve Karlar", 3},
    {191, "653", "Komisyon Giderleri (-)", 3},
    {192, "654", "Karşılık Giderler (-)", 3},
    {253, "655", "Menkul Kıymet Satış Zararları (-)", 4},
    {254, "656", "Kambiyo Zararları (-)", 4},
    {259, "657", "Reeskont Faiz Giderleri (-)", 4},
    {193, "659", "Diğer Olağan Gider ve Zararlar (-)", 3},
    {194, "660", "Kısa Vadeli Borçlanma Giderleri (-)", 3},
    {195, "661", "Uzun Vadeli Borçlanma Giderleri (-)", 3},
    {196, "671", "Önceki Dönem Gelir ve Karları", 3},
    {197, "679", "Diğer Olağandışı Gelir ve Karlar", 3},
    {198, "680", "Çalışmayan Kısım Gider ve Zararları (-)", 3},
    {199, "681", "Önceki Dönem Gider ve Zararları (-)", 3},
    {200, "689", "Diğer Olağandışı Gider ve Zararlar (-)", 3},
    {201, "690", "Dönem Karı veya Zararı", 3},
    {202, "691", "Dönem K. Vergi ve Diğer Yasal Y. Karşılıkları (-)", 3},
    {203, "692", "Dönem Net Karı veya Zararı", 3},
    {204, "700", "Maliyet Muhasebesi Bağlantı Hesabı", 4},
    {205, "701", "Maliyet Muhasebesi Yansıtma Hesabı", 4},
    {206, "710", "Direkt İlk Madde ve Malzeme Giderleri", 4},
    {207, "711", "Direkt İlk Madde ve Malzeme Yansıtma Hesabı", 4},
    {208, "712", "Direkt İlk Madde ve Malzeme Fiyat Farkı", 4},
    {209, "713", "Direkt İlk Madde ve Malzeme Miktar Farkı", 4},
    {210, "720", "Direkt İşçilik Giderleri", 4},
    {211, "721", "Direkt İşçilik Giderleri Yansıtma Hesabı", 4},
    {212, "722", "Direkt İşçilik Ücret Farkları", 4},
    {213, "723", "Direkt İşçilik Süre (Zaman) Farkları", 4},
    {214, "730", "Genel Üretim Giderleri", 4},
    {215, "731", "Genel Üretim Giderleri Yansıtma Hesabı", 4},
    {216, "732", "Genel Üretim Giderleri Bütçe Farkları", 4},
    {217, "733", "Genel Üretim Giderleri Verimlilik Farkları", 4},
    {218, "734", "Genel Üretim Giderleri Kapasite Farkları", 4},
    {219, "740", "Hizmet Üretim Maliyeti", 4},
    {220, "741", "Hizmet Üretim Maliyeti Yansıtma Hesabı", 4},
    {221, "742", "Hizmet Üretim Maliyeti Fark Hesapları", 4},
    {222, "750", "Araştırma ve Geliştirme Giderleri", 4},
    {223, "751", "Araştırma ve Geliştirme Giderleri Yansıtma Hesabı", 4},
    {224, "752", "Araştırma ve Geliştirme Gider Farkları", 4},
    {225, "760", "Pazarlama Satış ve Dağıtım Giderleri", 4},
    {226, "761", "Pazarlama Satış ve Dağıtım G. Yansıtma Hesabı", 4},
    {227, "762", "Pazarlama Satış ve Dağıtım Giderleri Fark Hesabı", 4},
    {228, "770", "Genel Yönetim Giderleri", 4},
    {229, "771", "Genel Yönetim Giderleri Yansıtma Hesabı", 4},
    {230, "772", "Genel Yönetim Gider Farkları Hesabı", 4},
    {231, "780", "Finansman Giderleri", 4},
    {232, "781", "Finansman Giderleri Yansıtma Hesabı", 4},
    {233, "782", "Finansman Giderleri Fark Hesabı", 4},
    {234, "790", "İlk Madde ve Malzeme Giderleri Hesabı", 4},
    {235, "791", "İşçi Ücret ve Giderleri Hesabı", 4},
    {236, "792", "Memur Ücret ve Giderleri", 4},
    {237, "793", "Dışarıdan Sağlanan Fayda ve Hizmetler Hesabı", 4},
    {238, "794", "Çeşitli Giderler Hesabı", 4},
    {239, "795", "Vergi, Resim ve Harçlar Hesabı", 4},
    {240, "796", "Amortismanlar ve Tükenme Payları Hesabı", 4},
    {241, "797", "Finansman Giderleri Hesabı", 4},
    {242, "798", "Gider Çeşitleri Yansıtma Hesabı", 4},
    {243, "799", "Üretim Maliyet Hesabı", 4},
};
// The count follows from the numbering: ids 1 to 243 less the five skipped make 238 rows, and the
// 18 late codes bring that to 256. Adding or dropping a row stops the build here until the number
// is changed too. The assertion sees only the count; unique ids, the exact id set and rising codes
// are checked by the BlankChart test. That the filled file's next id equals kBlankChartNextId is
// checked by the chart file test, so a new highest id concerns that constant as well.
static_assert(std::size(kChart) == 256);

// Fills a fixed-width text field so that it always ends in a zero and has no stale bytes behind
// the text. Text that is too long is cut without notice: ten bytes given to a field of eight leave
// seven bytes and the zero. The width must be at least 1, because width - 1 is unsigned and would
// wrap round at 0.
void CopyText(char* field, std::size_t width, const std::string& text) {
  // Clearing the whole field first supplies both the terminator and the padding, so the copy below
  // need not write either. Empty text simply leaves the field all zeros.
  std::memset(field, 0, width);
  std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}

}  // namespace

// The span points at the static table itself, so it stays valid for the whole run and the caller
// frees nothing. Rows come in rising code order, not id order: id 244 (code 127) stands between
// ids 14 and 15.
std::span<const ChartAccount> BlankChart() { return kChart; }

// Builds the stored form of one chart row. Only the id, code, name and class are set; everything
// else, parentId and level among them, stays zero, which makes each row a main account without a
// parent. The result is a plain value that can be written as sizeof(LedgerAccount) bytes.
LedgerAccount ChartRecord(const ChartAccount& a) {
  LedgerAccount r;
  // The record is later inserted as raw bytes, so any padding and the unused fields must have
  // fixed contents. Without this they would hold whatever was on the stack, and two blank chart
  // files could differ although their accounts agree.
  std::memset(&r, 0, sizeof r);
  r.id = a.id;
  CopyText(r.code, sizeof r.code, a.code);
  // Conversion comes before the copy, so the field width is measured in cp1254 bytes, one for each
  // character. "Alıcılar" takes 10 bytes in UTF-8, since each ı needs two, but 8 in the field. It
  // also means that a cut cannot split a character. A name that cp1254 cannot express becomes an
  // empty name with no error raised; the BlankChart test therefore checks that each name in the
  // table converts and fits.
  CopyText(r.name, sizeof r.name, suite::Utf8ToCp1254(a.name).value_or(""));
  r.accountClass = a.accountClass;
  return r;
}

// Creates the file for one catalogue entry at path and returns 0 or the first failing status. On
// success the file is closed and complete. When opening, filling or closing fails after the file
// was created, it is removed, so a caller never finds a half-filled chart and can try the same
// path again. A path that is already taken is refused with RECKEEP_FILE_EXISTS.
std::int16_t CreateBlankFile(const FileEntry& entry, const std::string& path) {
  RecFileDef def = Definition(entry);
  // A failed create returns at once and must not reach the unlink at the end. With
  // RECKEEP_FILE_EXISTS the file at path was there before this call, and removing it would destroy
  // existing data.
  if (std::int16_t rc = RecCreate(path.c_str(), &def)) return rc;
  // Every other file is finished once it has been created, with no records in it. The prefix is
  // compared exactly, capitals included.
  if (std::strcmp(entry.prefix, "HPLN") != 0) return 0;
  PositionBlock pb;
  std::int16_t rc = RecOpen(path.c_str(), nullptr, RECKEEP_MODE_NORMAL, &pb);
  if (rc == 0) {
    // Rows go in by code, so their ids do not rise steadily: 14 is followed by 244 and then 15.
    // Each record brings its own id from the table, and later lookups rely on that, as code 190
    // must be found under id 246. The first failed insert ends the loop with its status kept in
    // rc.
    for (const ChartAccount& a : kChart) {
      LedgerAccount r = ChartRecord(a);
      if ((rc = RecInsert(&pb, &r, sizeof r)) != 0) break;
    }
    // The close runs after a failed insert too, because the file was opened and has to be released
    // before it can be removed below. Its status is kept apart so that it cannot hide an earlier
    // one: a failed insert followed by a good close still returns the insert's status. If all
    // inserts succeeded, a failing close becomes the result, and the file counts as not made.
    std::int16_t closed = RecClose(&pb);
    if (rc == 0) rc = closed;
  }
  // Reached with a nonzero rc after a failed open, insert or close. The file is then known to be
  // the one created above, which is why deleting it by path is right here and not earlier.
  if (rc) ::unlink(path.c_str());
  return rc;
}

// Returns in out the exact bytes CreateBlankFile would leave on disk, by making a real file and
// reading it back. This way there is just one routine that decides what a blank file looks like.
// Earlier contents of out are replaced on success; if the directory or the file cannot be made,
// out is left as it was.
std::int16_t BlankImage(const FileEntry& entry, std::vector<std::uint8_t>* out) {
  // An empty TMPDIR is treated like an unset one. Otherwise the template would begin with a slash
  // alone and the directory would be asked for in the root.
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/blankimage.XXXXXX";
  // mkdtemp replaces the six X characters inside the string itself, so it needs the writable
  // buffer from data(), and path may only be put together afterwards. Each call gets a new
  // directory of its own, so the file name in it is free, as the create requires, and calls
  // running side by side do not meet.
  if (!::mkdtemp(dir.data())) return RECKEEP_IO_ERROR;
  std::string path = dir + "/" + entry.prefix + ".DAT";
  std::int16_t rc = CreateBlankFile(entry, path);
  if (rc == 0) {
    // By now CreateBlankFile has closed the file, so what is read is the finished state. The
    // binary flag and the stream buffer iterator take the bytes as they are; formatted reading
    // would skip bytes that look like white space.
    std::ifstream in(path, std::ios::binary);
    out->assign(std::istreambuf_iterator<char>(in), {});
    // A file that cannot be opened sets failbit but not eofbit, so both tests hold and the caller
    // gets RECKEEP_IO_ERROR with an empty out.
    if (!in.good() && !in.eof()) rc = RECKEEP_IO_ERROR;
    ::unlink(path.c_str());
  }
  ::rmdir(dir.c_str());
  // The file is unlinked before the directory because rmdir only removes an empty one. Results of
  // the clearing up are ignored, so rc speaks of the image alone.
  return rc;
}

}  // namespace datafiles
