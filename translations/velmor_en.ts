<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="tr_TR">
<context>
    <name>AboutBox</name>
    <message>
        <source>Velmor  Hakkında</source>
        <translation>About  Velmor</translation>
    </message>
    <message>
        <source>Program:</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>Versiyon:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Tamam</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AllTradesAnalysisDialog</name>
    <message>
        <source>Tüm Analiz</source>
        <translation>Full Analysis</translation>
    </message>
</context>
<context>
    <name>Amounts</name>
    <message>
        <source>Komisyonsuz Tutar (Lot Fiyatı × Lot Adeti) en çok %1 TL olabilir; lot fiyatını ya da lot adedini küçültün.</source>
        <translation>Amount excl. commission (lot price × lots) can be at most %1 TL; lower the lot price or the number of lots.</translation>
    </message>
    <message>
        <source>Komisyonlu Tutar en çok %1 TL olabilir; lot fiyatını, lot adedini ya da komisyon oranını küçültün.</source>
        <translation>Amount incl. commission can be at most %1 TL; lower the lot price, the number of lots or the commission rate.</translation>
    </message>
</context>
<context>
    <name>AnalysisCharts</name>
    <message>
        <source>Kâr Toplamı:</source>
        <translation>Total profit:</translation>
    </message>
    <message>
        <source>Zarar Toplamı:</source>
        <translation>Total loss:</translation>
    </message>
    <message>
        <source>Net Toplam:</source>
        <translation>Net total:</translation>
    </message>
    <message>
        <source>Stopaj Toplam:</source>
        <translation>Withholding tax total:</translation>
    </message>
    <message>
        <source>Kayıt:</source>
        <translation>Records:</translation>
    </message>
    <message>
        <source>Hisselere Göre Net Sonuç</source>
        <translation>Net Result by Stock</translation>
    </message>
    <message>
        <source>Kâr</source>
        <translation>Profit</translation>
    </message>
    <message>
        <source>Zarar</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>Hisse</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Net Tutar (TL)</source>
        <translation>Net amount (TL)</translation>
    </message>
    <message>
        <source>Satış Aylarına Göre Net Sonuç</source>
        <translation>Net Result by Month of Sale</translation>
    </message>
    <message>
        <source>Kümülatif Net</source>
        <translation>Cumulative net</translation>
    </message>
    <message>
        <source>Satış Ayı</source>
        <translation>Month of sale</translation>
    </message>
    <message>
        <source>(adsız)</source>
        <translation>(unnamed)</translation>
    </message>
    <message>
        <source>Tarihsiz</source>
        <translation>Undated</translation>
    </message>
</context>
<context>
    <name>AnalysisDialog</name>
    <message>
        <source>      Analiz yapmak için aşağıdaki alanları doldurup analiz tuşuna basınız. 
Eğer bilgi girmezseniz o alanla ilgi tüm bilgiler analiz edilir. Ayrıca tarih 
seçenklerindeki işareti kaldırırsanız tarih analizi dikkate alınmaz böylece 
tüm tarihler Analiz edilir.</source>
        <translation>      To run an analysis, fill in the fields below and press the Analysis button. 
A field left empty takes in everything for that field. If you clear the tick 
of the date options, dates are not taken into account and 
all dates are analysed.</translation>
    </message>
    <message>
        <source>Hisse Sahibi:</source>
        <translation>Owner:</translation>
    </message>
    <message>
        <source>Hisse Adı:</source>
        <translation>Stock:</translation>
    </message>
    <message>
        <source>Tarih:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>&amp;Analiz</source>
        <translation>&amp;Analysis</translation>
    </message>
</context>
<context>
    <name>AnalysisHeaderBand</name>
    <message>
        <source>Alış İşlemleri</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>Satış İşlemleri</source>
        <translation>Sales</translation>
    </message>
</context>
<context>
    <name>AnalysisLayout</name>
    <message>
        <source>Analiz</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Tarih: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Alış İşlemleri</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>Satış İşlemleri</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Hisse Adı</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Alış Tarihi</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>Lot Fiyatı</source>
        <translation>Lot Price</translation>
    </message>
    <message>
        <source>Lot Adeti</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>Kom.suz Alış</source>
        <translation>Cost excl.</translation>
    </message>
    <message>
        <source>Kom.lu Alış</source>
        <translation>Cost incl.</translation>
    </message>
    <message>
        <source>Satış Tarihi</source>
        <translation>Sold</translation>
    </message>
    <message>
        <source>Komisyon</source>
        <translation>Comm.</translation>
    </message>
    <message>
        <source>Kom.suz Satış</source>
        <translation>Sale excl.</translation>
    </message>
    <message>
        <source>Kom.lu Satış</source>
        <translation>Sale incl.</translation>
    </message>
    <message>
        <source>Stpj%</source>
        <translation>Tax%</translation>
    </message>
    <message>
        <source>Stpj Tutar</source>
        <translation>Tax Amount</translation>
    </message>
    <message>
        <source>Net Tutar</source>
        <translation>Net Amount</translation>
    </message>
    <message>
        <source>Toplam</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Velmor – Analiz raporu</source>
        <translation>Velmor – Analysis report</translation>
    </message>
    <message>
        <source>Sayfa %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>AnalysisRun</name>
    <message>
        <source>%1. satış kaydı (no %2, %3 %4)</source>
        <translation>sale record %1 (no. %2, %3 %4)</translation>
    </message>
    <message>
        <source>Analiz durduruldu: %1. satış kaydının (no %2, %3 %4) satış tarihi boş.</source>
        <translation>Analysis stopped: sale record %1 (no. %2, %3 %4) has no sale date.</translation>
    </message>
    <message>
        <source>Analiz durduruldu: %1: %2</source>
        <translation>Analysis stopped: %1: %2</translation>
    </message>
    <message>
        <source>Analiz durduruldu: %1</source>
        <translation>Analysis stopped: %1</translation>
    </message>
</context>
<context>
    <name>AnalysisStatusBar</name>
    <message>
        <source>Kayıt:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Stopaj Toplam:</source>
        <translation>W/tax total:</translation>
    </message>
    <message>
        <source>Net Toplam:</source>
        <translation>Net total:</translation>
    </message>
</context>
<context>
    <name>AnalysisView</name>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Hisse Adı</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Alış Tarihi</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>Lot Fiyatı</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Lot Adeti</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>Kom.suz Alış</source>
        <translation>Buy excl.</translation>
    </message>
    <message>
        <source>Kom.lu Alış</source>
        <translation>Buy incl.</translation>
    </message>
    <message>
        <source>Satış Tarihi</source>
        <translation>Sold</translation>
    </message>
    <message>
        <source>Komisyon</source>
        <translation>Comm.</translation>
    </message>
    <message>
        <source>Kom.suz Satış</source>
        <translation>Sale excl.</translation>
    </message>
    <message>
        <source>Kom.lu Satış</source>
        <translation>Sale incl.</translation>
    </message>
    <message>
        <source>Stpj%</source>
        <translation>WHT%</translation>
    </message>
    <message>
        <source>Stpj Tutar</source>
        <translation>WHT amt</translation>
    </message>
    <message>
        <source>Net Tutar</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Analiz </source>
        <translation>Analysis </translation>
    </message>
    <message>
        <source>Yeni &amp;Analiz</source>
        <translation>New &amp;Analysis</translation>
    </message>
    <message>
        <source>&amp;Düzenle</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>      &amp;Yazdır    </source>
        <translation>      &amp;Print    </translation>
    </message>
    <message>
        <source>Tablo</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Grafikler</source>
        <translation>Charts</translation>
    </message>
</context>
<context>
    <name>Backups</name>
    <message>
        <source>Yedeği alınacak veritabanı bulunamadı: %1</source>
        <translation>Database to back up not found: %1</translation>
    </message>
    <message>
        <source>Yedek klasörü oluşturulamadı: %1</source>
        <translation>Could not create the backup folder: %1</translation>
    </message>
    <message>
        <source>Yedek klasörüne yazılamıyor: %1 (%2)
Klasörün yazma iznini ve diskteki boş yeri denetleyin.</source>
        <translation>Cannot write into the backup folder: %1 (%2)
Check the folder&apos;s write permission and the free space on the disk.</translation>
    </message>
    <message>
        <source>Veritabanının yedeği alınamadı (%1)</source>
        <translation>Could not back up the database (%1)</translation>
    </message>
    <message>
        <source>Yedek dosyası kaydedilemedi: %1</source>
        <translation>Could not save the backup file: %1</translation>
    </message>
    <message>
        <source>Veritabanı dosyası bulunamadı: %1</source>
        <translation>Database file not found: %1</translation>
    </message>
    <message>
        <source>Yedek dosyası bulunamadı: %1</source>
        <translation>Backup file not found: %1</translation>
    </message>
    <message>
        <source>Yedek dosyası bozuk, geri yüklenmedi: %1 (%2)</source>
        <translation>The backup file is damaged and was not restored: %1 (%2)</translation>
    </message>
    <message>
        <source>Yedek geri yüklenemedi; veritabanı değişmedi (%1)</source>
        <translation>Could not restore the backup; the database is unchanged (%1)</translation>
    </message>
    <message>
        <source>Veritabanı açılamadı: %1 (%2)</source>
        <translation>Could not open the database: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>CapitalEvents</name>
    <message>
        <source>%%1</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1 tutarların sınırını aşıyor (en çok 922.337.203.685.477).</source>
        <translation>%1 is beyond the limit of amounts (at most 922,337,203,685,477).</translation>
    </message>
    <message>
        <source>%1 gelecekte bir gün; sermaye hareketi bugün ya da daha önceki bir güne girilir.</source>
        <translation>%1 is a day in the future; a capital event is entered for today or an earlier day.</translation>
    </message>
    <message>
        <source>%1 için hiç alış kaydı yok.</source>
        <translation>There is no purchase of %1.</translation>
    </message>
    <message>
        <source>%1, %2 hissesinin ilk alışından (%3) önce.</source>
        <translation>%1 is before the first purchase of %2 (%3).</translation>
    </message>
    <message>
        <source>%1 için %2 tarihinde zaten bir %3 kayıtlı (no %4).</source>
        <translation>A %3 of %1 on %2 is already recorded (no %4).</translation>
    </message>
    <message>
        <source>%1 günü %2 hissesinden elde lot yok.</source>
        <translation>No lots of %2 were held on %1.</translation>
    </message>
    <message>
        <source>%1 hissesinin %2 tarihli satışı var; %3 o satıştan önceki bir güne girilemez, çünkü sonraki satışlar o günün lotlarıyla kayıtlı.</source>
        <translation>%1 has a sale on %2; a %3 cannot be entered for a day before that sale, since later sales are booked in the lots of their day.</translation>
    </message>
    <message>
        <source>%1 hissesinin %2 tarihli bir %3 hareketi (no %4) var; %5 ondan önceki bir güne girilemez.</source>
        <translation>%1 has a %3 on %2 (no %4); a %5 cannot be entered for a day before it.</translation>
    </message>
    <message>
        <source>%1 alışının (no %2, %3 lot) yeni lotları</source>
        <translation>The new lots of the purchase of %1 (no %2, %3 lots)</translation>
    </message>
    <message>
        <source>%1 alışının (no %2) %3 lotundan bu oranla tam lot kalmıyor; önce bu lotları satın ya da oranı düzeltin.</source>
        <translation>At this ratio no whole lot is left of the %3 lots of the purchase of %1 (no %2); sell these lots first or correct the ratio.</translation>
    </message>
    <message>
        <source>Alış kaydı (no %1) bulunamadı.</source>
        <translation>The purchase (no %1) was not found.</translation>
    </message>
    <message>
        <source>Stopaj oranı %1: 0 ile 100 arasında bir yüzde olmalı.</source>
        <translation>Withholding rate %1: it must be a percentage from 0 to 100.</translation>
    </message>
    <message>
        <source>Bedelsiz oranı %1: sıfırdan büyük olmalı.</source>
        <translation>Bonus issue rate %1: it must be above zero.</translation>
    </message>
    <message>
        <source>Bedelsiz oranı %1 çok büyük: en çok %10.000 olabilir.</source>
        <translation>Bonus issue rate %1 is too large: it can be at most 10,000%.</translation>
    </message>
    <message>
        <source>Bölünme oranı %1: iki taraf da sıfırdan büyük tam sayı olmalı.</source>
        <translation>Split ratio %1: both sides must be whole numbers above zero.</translation>
    </message>
    <message>
        <source>Bölünme oranı %1 lotları değiştirmez.</source>
        <translation>Split ratio %1 does not change the lots.</translation>
    </message>
    <message>
        <source>Bölünme oranı %1 olağan dışı: en çok 100:1 bölünme ya da 1:10000 birleşme olabilir.</source>
        <translation>Split ratio %1 is not a real one: at most a 100:1 split or a 1:10000 merge.</translation>
    </message>
    <message>
        <source>Lot başına temettü %1: sıfırdan büyük olmalı.</source>
        <translation>Dividend per lot %1: it must be above zero.</translation>
    </message>
    <message>
        <source>%1 numaralı sermaye hareketi yok.</source>
        <translation>There is no capital event number %1.</translation>
    </message>
    <message>
        <source>%1 hissesinin daha sonraki bir %2 hareketi (no %3, %4) var; önce onu geri alın.</source>
        <translation>%1 has a later %2 (no %3, %4); undo that first.</translation>
    </message>
    <message>
        <source>%1 hissesinin %2 tarihli satışı bu hareketten sonraki lotlarla kayıtlı; hareket geri alınamaz.</source>
        <translation>The sale of %1 on %2 is booked in the lots after this event; the event cannot be undone.</translation>
    </message>
    <message>
        <source>%1 alışı (no %2) bu hareketten sonra değiştirilmiş ya da silinmiş; hareket geri alınamaz.</source>
        <translation>The purchase of %1 (no %2) was changed or deleted after this event; the event cannot be undone.</translation>
    </message>
    <message>
        <source>%1 hissesinin %2 tarihli bir %3 hareketi var; satış o günden sonraki bir tarihle girilir (alışlar o hareketten sonraki lotları tutuyor).</source>
        <translation>%1 has a %3 on %2; a sale is entered with a later day (the purchases hold the lots after that event).</translation>
    </message>
    <message>
        <source>%1 hissesinin %2 tarihli bir %3 hareketi var; o gün ve öncesine alış girilemez (o günün alışları hareketle değişti). Alışı girmek için önce hareketi geri alın.</source>
        <translation>%1 has a %3 on %2; no purchase can be entered on or before that day (the purchases of that day were changed by the event). Undo the event first to enter the purchase.</translation>
    </message>
    <message>
        <source>%1/lot, stopaj %2</source>
        <translation>%1/lot, withholding %2</translation>
    </message>
    <message>
        <source>%1 okunamadı: &quot;%2&quot; bir sayı değil.</source>
        <translation>Could not read the %1: &quot;%2&quot; is not a number.</translation>
    </message>
    <message>
        <source>Bölünme oranı okunamadı: &quot;%1&quot; (beklenen biçim YENI:ESKI, örneğin 2:1 ya da birleşme için 1:10).</source>
        <translation>Could not read the split ratio &quot;%1&quot; (expected form NEW:OLD, for example 2:1, or 1:10 for a merge).</translation>
    </message>
    <message>
        <source>Bu veritabanında sermaye hareketleri tablosu yok.</source>
        <translation>This database has no table of capital events.</translation>
    </message>
    <message>
        <source>Hisse adı boş. Lütfen bir hisse seçin.</source>
        <translation>No stock is named. Please choose a stock.</translation>
    </message>
    <message>
        <source>Hareketin tarihi yok ya da geçerli bir gün değil.</source>
        <translation>The event has no day, or not a real one.</translation>
    </message>
    <message>
        <source>Sermaye hareketi kaydedilemedi: veritabanı yeni kaydın numarasını vermedi.</source>
        <translation>The capital event could not be stored: the database gave no number for the new row.</translation>
    </message>
    <message>
        <source>Hisse adı boş.</source>
        <translation>No stock is named.</translation>
    </message>
    <message>
        <source>Temettü stopaj oranı verilmedi ve varsayılan oran tanımlı değil. Oranı yazın ya da Genel Tanımlar&apos;da varsayılan temettü stopajını girin.</source>
        <translation>No dividend withholding rate was given and no default is defined. Type the rate, or set the default dividend withholding.</translation>
    </message>
    <message>
        <source>Temettü tutarı</source>
        <translation>The dividend amount</translation>
    </message>
    <message>
        <source>Bedelsiz</source>
        <translation>Bonus issue</translation>
    </message>
    <message>
        <source>Bölünme</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>Temettü</source>
        <translation>Dividend</translation>
    </message>
</context>
<context>
    <name>CapitalEventsWindow</name>
    <message>
        <source>Sermaye Hareketleri</source>
        <translation>Capital Events</translation>
    </message>
    <message>
        <source>&amp;Geri Al...</source>
        <translation>&amp;Undo...</translation>
    </message>
    <message>
        <source>&amp;Hisse:</source>
        <translation>&amp;Stock:</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Tarih</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Hareket</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Oran / Tutar</source>
        <translation>Ratio / Amount</translation>
    </message>
    <message>
        <source>Lot Önce</source>
        <translation>Lots Before</translation>
    </message>
    <message>
        <source>Lot Sonra</source>
        <translation>Lots After</translation>
    </message>
    <message>
        <source>Kesir</source>
        <translation>Fraction</translation>
    </message>
    <message>
        <source>Brüt</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Stopaj</source>
        <translation>Withholding</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Yeni hareket</source>
        <translation>New event</translation>
    </message>
    <message>
        <source>Bedelsiz sermaye artırımı</source>
        <translation>Bonus issue</translation>
    </message>
    <message>
        <source>Bölünme / birleşme</source>
        <translation>Split / merge</translation>
    </message>
    <message>
        <source>Nakit temettü</source>
        <translation>Cash dividend</translation>
    </message>
    <message>
        <source>Ö&amp;nizle</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>&amp;Kaydet...</source>
        <translation>Sa&amp;ve...</translation>
    </message>
    <message>
        <source>&amp;Tür:</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>T&amp;arih:</source>
        <translation>&amp;Date:</translation>
    </message>
    <message>
        <source>&amp;Stopaj %:</source>
        <translation>&amp;Withholding %:</translation>
    </message>
    <message>
        <source>&amp;Oran %:</source>
        <translation>&amp;Rate %:</translation>
    </message>
    <message>
        <source>&amp;Oran (yeni:eski):</source>
        <translation>&amp;Ratio (new:old):</translation>
    </message>
    <message>
        <source>Lot &amp;başına:</source>
        <translation>Per &amp;lot:</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>2:1 ya da 1:10</source>
        <translation>2:1 or 1:10</translation>
    </message>
    <message>
        <source>1,25</source>
        <translation>1.25</translation>
    </message>
    <message>
        <source>Bu hissenin kayıtlı sermaye hareketi yok.</source>
        <translation>No capital event of this stock is recorded.</translation>
    </message>
    <message>
        <source>Önizleme (henüz kaydedilmedi): %1</source>
        <translation>Preview (not stored yet): %1</translation>
    </message>
    <message>
        <source>no %1: %2</source>
        <translation>no %1: %2</translation>
    </message>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>TOPLAM</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>Net %1 hesap durumuna eklenecek.</source>
        <translation>The net %1 will be added to the balance.</translation>
    </message>
    <message>
        <source>Net %1 hesap durumuna eklendi.</source>
        <translation>The net %1 was added to the balance.</translation>
    </message>
    <message>
        <source>Alış No</source>
        <translation>Purchase No</translation>
    </message>
    <message>
        <source>Alış Tarihi</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>Fiyat Önce</source>
        <translation>Price Before</translation>
    </message>
    <message>
        <source>Fiyat Sonra</source>
        <translation>Price After</translation>
    </message>
    <message>
        <source>%1 (eklenen)</source>
        <translation>%1 (added)</translation>
    </message>
    <message>
        <source>yeni</source>
        <translation>new</translation>
    </message>
    <message>
        <source>Her alışın maliyeti (komisyonlu ve komisyonsuz) aynı kalır.</source>
        <translation>Each purchase&apos;s cost (with and without commission) stays the same.</translation>
    </message>
    <message>
        <source>%1 lot tam olmadığı için verilmez (alış başına Kesir sütununda).</source>
        <translation>%1 lots are not given, not being whole (per purchase in the Fraction column).</translation>
    </message>
    <message>
        <source>Maliyeti kuruşu kuruşuna korumak için bazı alışlar, fiyatları son basamakta ayrılan iki kayda bölünür.</source>
        <translation>To keep the cost to the kuruş, some purchases are split into two rows whose prices differ in the last decimal.</translation>
    </message>
    <message>
        <source>Bedelsiz oranı</source>
        <translation>bonus issue rate</translation>
    </message>
    <message>
        <source>Lot başına temettü</source>
        <translation>dividend per lot</translation>
    </message>
    <message>
        <source>Stopaj oranı</source>
        <translation>withholding rate</translation>
    </message>
    <message>
        <source>%1 lot için brüt %2, stopaj %3; net %4 hesap durumuna eklenecek.</source>
        <translation>For %1 lots gross %2, withholding %3; the net %4 will be added to the balance.</translation>
    </message>
    <message numerus="yes">
        <source>%n alışın lotları: %1 lot yerine %2 lot.</source>
        <translation>
            <numerusform>The lots of %n purchase: %2 lots instead of %1.</numerusform>
            <numerusform>The lots of %n purchases: %2 lots instead of %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 lot tam olmadığı için verilmez.</source>
        <translation>%1 lots are not given, not being whole.</translation>
    </message>
    <message>
        <source>Kaydedilsin mi?</source>
        <translation>Store it?</translation>
    </message>
    <message>
        <source>Kaydedildi (no %1).</source>
        <translation>Stored (no %1).</translation>
    </message>
    <message>
        <source>Geri alınacak hareketi listeden seçin.</source>
        <translation>Choose the event to undo from the list.</translation>
    </message>
    <message>
        <source>Net %1 hesap durumundan düşülür.</source>
        <translation>The net %1 is taken off the balance.</translation>
    </message>
    <message>
        <source>Alışların lotları ve fiyatları hareketten önceki haline döner.</source>
        <translation>The purchases get back their lots and prices from before the event.</translation>
    </message>
    <message>
        <source>no %1 (%2) geri alınsın mı?</source>
        <translation>Undo no %1 (%2)?</translation>
    </message>
    <message>
        <source>Bu veritabanında bedelsiz, bölünme ve temettü kayıtları için bir tablo yok.

Eklensin mi? Alış, satış ve öteki tablolar değişmez.</source>
        <translation>This database has no table for bonus issues, splits and dividends.

Add it? The purchases, sales and the other tables stay as they are.</translation>
    </message>
</context>
<context>
    <name>CellText</name>
    <message>
        <source>Evet</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Hayır</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>
Kullanım: Velmor analyse kar|zarar|tum [--owner METIN] [--stock METIN] [--from YYYY-AA-GG --to YYYY-AA-GG] [--database VERITABANI] [--csv]</source>
        <translation>
Usage: Velmor analyse kar|zarar|tum [--owner TEXT] [--stock TEXT] [--from YYYY-MM-DD --to YYYY-MM-DD] [--database DATABASE] [--csv]</translation>
    </message>
    <message>
        <source>Analiz türü eksik.</source>
        <translation>The kind of analysis is missing.</translation>
    </message>
    <message>
        <source>Bilinmeyen analiz türü: %1</source>
        <translation>Unknown kind of analysis: %1</translation>
    </message>
    <message>
        <source>%1 için değer eksik.</source>
        <translation>A value is missing for %1.</translation>
    </message>
    <message>
        <source>Tarih okunamadı: &quot;%1&quot; (beklenen biçim YYYY-AA-GG).</source>
        <translation>Could not read the date &quot;%1&quot; (expected form YYYY-MM-DD).</translation>
    </message>
    <message>
        <source>Bilinmeyen seçenek: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>--database için değer eksik: bir SQLite dosyası ya da postgresql:// adresi verin.</source>
        <translation>--database needs a value: give a SQLite file or a postgresql:// address.</translation>
    </message>
    <message>
        <source>Fazla argüman: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>--from ve --to birlikte verilmelidir.</source>
        <translation>--from and --to must be given together.</translation>
    </message>
    <message>
        <source>Analiz: %1 / %2 satış (%%3)</source>
        <translation>Analysis: %1 / %2 sales (%3%)</translation>
    </message>
    <message>
        <source>Kayıt: </source>
        <translation>Records: </translation>
    </message>
    <message>
        <source>Toplam Stopaj: </source>
        <translation>Total withholding tax: </translation>
    </message>
    <message>
        <source>Toplam Net: </source>
        <translation>Total net: </translation>
    </message>
    <message>
        <source>Velmor init: fazla argüman: </source>
        <translation>Velmor init: too many arguments: </translation>
    </message>
    <message>
        <source>Yeni veritabanı oluşturuldu: </source>
        <translation>New database created: </translation>
    </message>
    <message>
        <source>Velmor: bilinmeyen komut: </source>
        <translation>Velmor: unknown command: </translation>
    </message>
    <message>
        <source>%1 bir dosya adı bekliyor.</source>
        <translation>%1 expects a file name.</translation>
    </message>
    <message>
        <source>Kullanım: Velmor export pdf|xlsx|html|csv|jpeg CIKTI [--layout DOSYA] [--database VERITABANI]
</source>
        <translation>Usage: Velmor export pdf|xlsx|html|csv|jpeg OUTPUT [--layout FILE] [--database DATABASE]
</translation>
    </message>
    <message>
        <source>Velmor export: bilinmeyen biçim: %1 (pdf, xlsx, html, csv ya da jpeg)
</source>
        <translation>Velmor export: unknown format: %1 (pdf, xlsx, html, csv or jpeg)
</translation>
    </message>
    <message>
        <source>PDF ve JPEG için program grafik kipinde başlatılmalı.</source>
        <translation>For PDF and JPEG the program must be started in graphics mode.</translation>
    </message>
    <message>
        <source>Rapor düzeni bulunamadı: &quot;%1&quot;.</source>
        <translation>Report layout not found: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Velmor export: %1 bulunamadı; programla gelen düzen kullanılıyor.
</source>
        <translation>Velmor export: %1 not found; using the layout that comes with the program.
</translation>
    </message>
    <message>
        <source>Rapor yazıldı: %1 (%2 sayfa, %3 satır)
</source>
        <translation>Report written: %1 (%2 pages, %3 rows)
</translation>
    </message>
    <message>
        <source>Aktarılıyor: %1 %2 / %3 satır (%4%)</source>
        <translation>Importing: %1 %2 / %3 rows (%4%)</translation>
    </message>
    <message>
        <source>Kullanım: Velmor import-mdb DOSYA.mdb [--database VERITABANI]
Bir Jet (Access) veritabanını (Master.mdb) yeni bir veritabanına aktarır; varsayılan hedef geçerli klasördeki Master.db dosyasıdır ve henüz var olmamalıdır.
</source>
        <translation>Usage: Velmor import-mdb FILE.mdb [--database DATABASE]
Imports a Jet (Access) database (Master.mdb) into a new database; the default target is Master.db in the current folder, which must not exist yet.
</translation>
    </message>
    <message>
        <source>Aktarıldı: %1 -&gt; %2
</source>
        <translation>Imported: %1 -&gt; %2
</translation>
    </message>
    <message>
        <source>  %1 %2 satır
</source>
        <translation>  %1 %2 rows
</translation>
    </message>
    <message>
        <source>toplam</source>
        <translation>total</translation>
    </message>
    <message>
        <source>
Kullanım: Velmor holdings [--owner METIN] [--date YYYY-AA-GG] [--csv] [--database VERITABANI]</source>
        <translation>
Usage: Velmor holdings [--owner TEXT] [--date YYYY-MM-DD] [--csv] [--database DATABASE]</translation>
    </message>
    <message>
        <source>
Kullanım: Velmor prices import DOSYA.csv [--add-table] [--database VERITABANI]</source>
        <translation>
Usage: Velmor prices import FILE.csv [--add-table] [--database DATABASE]</translation>
    </message>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Hisse</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>Maliyet</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Ort. Maliyet</source>
        <translation>Avg. Cost</translation>
    </message>
    <message>
        <source>Fiyat</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Fiyat Tarihi</source>
        <translation>Price Date</translation>
    </message>
    <message>
        <source>Değer</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Sonuç</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Sonuç %</source>
        <translation>Result %</translation>
    </message>
    <message>
        <source>Pay %</source>
        <translation>Share %</translation>
    </message>
    <message>
        <source>fiyat yok</source>
        <translation>no price</translation>
    </message>
    <message>
        <source>Değerleme tarihi: %1</source>
        <translation>Valuation date: %1</translation>
    </message>
    <message>
        <source>Toplam maliyet: %1</source>
        <translation>Total cost: %1</translation>
    </message>
    <message>
        <source>Piyasa değeri: %1</source>
        <translation>Market value: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n satırın fiyatı yok; değer toplamlarına katılmadı.</source>
        <translation>
            <numerusform>%n row has no price; it is left out of the value totals.</numerusform>
            <numerusform>%n rows have no price; they are left out of the value totals.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n satırın fiyatı %1 günden eski (*).</source>
        <translation>
            <numerusform>%n row&apos;s price is older than %1 days (*).</numerusform>
            <numerusform>%n rows&apos; prices are older than %1 days (*).</numerusform>
        </translation>
    </message>
    <message>
        <source>Alt komut eksik.</source>
        <translation>The subcommand is missing.</translation>
    </message>
    <message>
        <source>Bilinmeyen alt komut: %1</source>
        <translation>Unknown subcommand: %1</translation>
    </message>
    <message>
        <source>Fiyat dosyası eksik.</source>
        <translation>The price file is missing.</translation>
    </message>
    <message>
        <source>Velmor: %1 veritabanında kapanış fiyatları tablosu yok. Eklemek için komutu --add-table ile yeniden çalıştırın; defterin tabloları değişmez.</source>
        <translation>Velmor: the database %1 has no closing-price table. To add it, run the command again with --add-table; the tables of the books are not changed.</translation>
    </message>
    <message>
        <source>Kapanış fiyatları tablosu eklendi.</source>
        <translation>The closing-price table was added.</translation>
    </message>
    <message numerus="yes">
        <source>Velmor: %1 dosyasında %n satır okunamadı; hiçbir fiyat kaydedilmedi.</source>
        <translation>
            <numerusform>Velmor: %n line of %1 could not be read; no price was stored.</numerusform>
            <numerusform>Velmor: %n lines of %1 could not be read; no price was stored.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n fiyat okundu: </source>
        <translation>
            <numerusform>%n price read: </numerusform>
            <numerusform>%n prices read: </numerusform>
        </translation>
    </message>
    <message>
        <source>%1 eklendi, %2 değiştirildi, %3 zaten kayıtlıydı.</source>
        <translation>%1 added, %2 changed, %3 already stored.</translation>
    </message>
    <message>
        <source>%%1</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Gerçekleşmemiş sonuç: %1 (%2)</source>
        <translation>Unrealized result: %1 (%2)</translation>
    </message>
    <message>
        <source>Kullanım:
  Velmor [--database VERITABANI]          pencereleri açar
  Velmor init [DOSYA] [--demo]            yeni bir SQLite veritabanı oluşturur (varsayılan: Master.db)
  Velmor import-mdb DOSYA.mdb [--database VERITABANI]
                                          bir Jet (Access) veritabanını yeni bir veritabanına aktarır
  Velmor analyse kar|zarar|tum [--owner METIN] [--stock METIN] [--from YYYY-AA-GG --to YYYY-AA-GG]
                 [--database VERITABANI] [--csv]
                                          analizi çalıştırır ve satırlarını yazar
  Velmor export pdf|xlsx|html|csv|jpeg CIKTI [--layout DOSYA] [--database VERITABANI]
                                          son analizin raporunu dışa aktarır
  Velmor holdings [--owner METIN] [--date YYYY-AA-GG] [--csv] [--database VERITABANI]
                                          eldeki hisseleri, maliyetlerini ve kapanış fiyatıyla değerlerini yazar
  Velmor prices import DOSYA.csv [--add-table] [--database VERITABANI]
                                          tarih;hisse;fiyat satırlarından kapanış fiyatlarını kaydeder
  Velmor events bonus|split|dividend HISSE --date YYYY-AA-GG (--percent YUZDE | --ratio YENI:ESKI |
                --per-lot TUTAR [--withholding YUZDE]) [--add-table] [--database VERITABANI]
  Velmor events list [--stock HISSE] | undo NO | withholding [YUZDE]
                                          bedelsiz, bölünme ve temettüleri kaydeder, listeler, geri alır
  Velmor summary --year YYYY [--owner METIN] [--csv] [--database VERITABANI]
                                          yılın satışlarını, temettülerini ve bedelsizlerini özetler
  Velmor --version                        sürümü yazar
  Velmor --help                           bu yardımı yazar

VERITABANI bir SQLite dosyası (varsayılan: geçerli klasördeki Master.db) ya da
postgresql://kullanici@sunucu:port/veritabani adresidir; parola %1 dosyasından okunur.
</source>
        <translation>Usage:
  Velmor [--database DATABASE]            opens the windows
  Velmor init [FILE] [--demo]             creates a new SQLite database (default: Master.db)
  Velmor import-mdb FILE.mdb [--database DATABASE]
                                          imports a Jet (Access) database into a new database
  Velmor analyse kar|zarar|tum [--owner TEXT] [--stock TEXT] [--from YYYY-MM-DD --to YYYY-MM-DD]
                 [--database DATABASE] [--csv]
                                          runs the analysis (profit, loss or all) and prints its rows
  Velmor export pdf|xlsx|html|csv|jpeg OUTPUT [--layout FILE] [--database DATABASE]
                                          exports the report of the last analysis
  Velmor holdings [--owner TEXT] [--date YYYY-MM-DD] [--csv] [--database DATABASE]
                                          prints the stocks held, their cost and their value at the closing price
  Velmor prices import FILE.csv [--add-table] [--database DATABASE]
                                          stores closing prices from date;code;price lines
  Velmor events bonus|split|dividend STOCK --date YYYY-MM-DD (--percent PERCENT | --ratio NEW:OLD |
                --per-lot AMOUNT [--withholding PERCENT]) [--add-table] [--database DATABASE]
  Velmor events list [--stock STOCK] | undo NO | withholding [PERCENT]
                                          records, lists and undoes bonus issues, splits and dividends
  Velmor summary --year YYYY [--owner TEXT] [--csv] [--database DATABASE]
                                          sums up the year&apos;s sales, dividends and bonus issues
  Velmor --version                        prints the version
  Velmor --help                           prints this help

DATABASE is a SQLite file (default: Master.db in the current folder) or a
postgresql://user@server:port/database address; the password is read from %1.
</translation>
    </message>
    <message>
        <source>Kullanım:
  Velmor events bonus HISSE --date YYYY-AA-GG --percent YUZDE
  Velmor events split HISSE --date YYYY-AA-GG --ratio YENI:ESKI
  Velmor events dividend HISSE --date YYYY-AA-GG --per-lot TUTAR [--withholding YUZDE]
  Velmor events list [--stock HISSE]
  Velmor events undo NO
  Velmor events withholding [YUZDE]
  her biri [--add-table] [--database VERITABANI] ile</source>
        <translation>Usage:
  Velmor events bonus STOCK --date YYYY-MM-DD --percent PERCENT
  Velmor events split STOCK --date YYYY-MM-DD --ratio NEW:OLD
  Velmor events dividend STOCK --date YYYY-MM-DD --per-lot AMOUNT [--withholding PERCENT]
  Velmor events list [--stock STOCK]
  Velmor events undo NO
  Velmor events withholding [PERCENT]
  each with [--add-table] [--database DATABASE]</translation>
    </message>
    <message>
        <source>
Kullanım: Velmor summary --year YYYY [--owner METIN] [--csv] [--database VERITABANI]</source>
        <translation>
Usage: Velmor summary --year YYYY [--owner TEXT] [--csv] [--database DATABASE]</translation>
    </message>
    <message>
        <source>Brüt</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Stopaj</source>
        <translation>Withholding</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>TOPLAM</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>Alış No</source>
        <translation>Purchase No</translation>
    </message>
    <message>
        <source>Alış Tarihi</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>Lot Önce</source>
        <translation>Lots Before</translation>
    </message>
    <message>
        <source>Fiyat Önce</source>
        <translation>Price Before</translation>
    </message>
    <message>
        <source>Lot Sonra</source>
        <translation>Lots After</translation>
    </message>
    <message>
        <source>Fiyat Sonra</source>
        <translation>Price After</translation>
    </message>
    <message>
        <source>Kesir</source>
        <translation>Fraction</translation>
    </message>
    <message>
        <source>yeni (%1)</source>
        <translation>new (%1)</translation>
    </message>
    <message>
        <source>%1 lot tam olmadığı için verilmedi (alış başına Kesir sütununda).</source>
        <translation>%1 lots were not given, not being whole (per purchase in the Fraction column).</translation>
    </message>
    <message>
        <source>Maliyeti kuruşu kuruşuna korumak için bazı alışlar, fiyatları son basamakta ayrılan iki kayda bölündü.</source>
        <translation>To keep the cost to the kuruş, some purchases were split into two rows whose prices differ in the last decimal.</translation>
    </message>
    <message>
        <source>%1 %2 %3, %4</source>
        <translation>%1 %2 %3, %4</translation>
    </message>
    <message>
        <source>no %1:</source>
        <translation>no %1:</translation>
    </message>
    <message>
        <source>%1 eksik.</source>
        <translation>%1 is missing.</translation>
    </message>
    <message>
        <source>Velmor: %1 veritabanında sermaye hareketleri tablosu yok. Eklemek için komutu --add-table ile yeniden çalıştırın; defterin tabloları değişmez.</source>
        <translation>Velmor: the database %1 has no table of capital events. To add it, run the command again with --add-table; the tables of the books are not changed.</translation>
    </message>
    <message>
        <source>Sermaye hareketleri tablosu eklendi.</source>
        <translation>The table of capital events was added.</translation>
    </message>
    <message>
        <source>Hareket numarası</source>
        <translation>The event number</translation>
    </message>
    <message>
        <source>Hisse adı</source>
        <translation>The stock</translation>
    </message>
    <message>
        <source>Kayıtlı sermaye hareketi yok.</source>
        <translation>No capital event is recorded.</translation>
    </message>
    <message>
        <source>Stopaj oranı</source>
        <translation>withholding rate</translation>
    </message>
    <message>
        <source>Varsayılan temettü stopajı kaydedildi.</source>
        <translation>The default dividend withholding was stored.</translation>
    </message>
    <message>
        <source>Varsayılan temettü stopajı: %%1</source>
        <translation>Default dividend withholding: %1%</translation>
    </message>
    <message>
        <source>Varsayılan temettü stopajı tanımlı değil.</source>
        <translation>No default dividend withholding is defined.</translation>
    </message>
    <message>
        <source>Hareket numarası okunamadı: %1</source>
        <translation>Could not read the event number: %1</translation>
    </message>
    <message>
        <source>%1 numaralı sermaye hareketi geri alındı.</source>
        <translation>Capital event number %1 was undone.</translation>
    </message>
    <message>
        <source>Bedelsiz oranı</source>
        <translation>bonus issue rate</translation>
    </message>
    <message>
        <source>Lot başına temettü</source>
        <translation>dividend per lot</translation>
    </message>
    <message>
        <source>Kaydedildi: %1</source>
        <translation>Stored: %1</translation>
    </message>
    <message>
        <source>Net %1 hesaba eklendi; hesap durumu %2.</source>
        <translation>The net %1 was added to the balance; the balance is %2.</translation>
    </message>
    <message>
        <source>Yıl okunamadı: &quot;%1&quot; (beklenen biçim YYYY).</source>
        <translation>Could not read the year &quot;%1&quot; (expected form YYYY).</translation>
    </message>
    <message>
        <source>--year eksik.</source>
        <translation>--year is missing.</translation>
    </message>
    <message>
        <source>Satış</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>Satılan Lot</source>
        <translation>Lots Sold</translation>
    </message>
    <message>
        <source>Satış Tutarı</source>
        <translation>Sale Amount</translation>
    </message>
    <message>
        <source>Temettü Brüt</source>
        <translation>Dividend Gross</translation>
    </message>
    <message>
        <source>Temettü Stopajı</source>
        <translation>Dividend Withholding</translation>
    </message>
    <message>
        <source>Temettü Net</source>
        <translation>Dividend Net</translation>
    </message>
    <message>
        <source>Toplam: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>GENEL TOPLAM</source>
        <translation>GRAND TOTAL</translation>
    </message>
    <message>
        <source>%1 yılının özeti</source>
        <translation>Summary of %1</translation>
    </message>
    <message>
        <source> (hisse sahibi: %1)</source>
        <translation> (owner: %1)</translation>
    </message>
    <message>
        <source>Bedelsiz ve bölünmeler:</source>
        <translation>Bonus issues and splits:</translation>
    </message>
    <message>
        <source>Tarih</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Hareket</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Satışlar, aynı yılın Tüm analizi gibi hesaplanır (Velmor analyse tum --from %1-01-01 --to %1-12-31).</source>
        <translation>The sales are worked out as the all-trades analysis of the same year does (Velmor analyse tum --from %1-01-01 --to %1-12-31).</translation>
    </message>
    <message>
        <source>init yalnız yeni bir SQLite dosyası oluşturur; %1 bir PostgreSQL adresi.</source>
        <translation>init only creates a new SQLite file; %1 is a PostgreSQL address.</translation>
    </message>
    <message numerus="yes">
        <source>... ve %n satır daha</source>
        <translation>
            <numerusform>... and %n more line</numerusform>
            <numerusform>... and %n more lines</numerusform>
        </translation>
    </message>
    <message>
        <source>diskte yer kalmadı</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>giriş/çıkış hatası</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>çıktıyı alan program kapandı</source>
        <translation>the program reading the output has closed</translation>
    </message>
    <message>
        <source>standart çıktı kapalı</source>
        <translation>standard output is closed</translation>
    </message>
    <message>
        <source>bilinmeyen bir hata oldu</source>
        <translation>an unknown error occurred</translation>
    </message>
    <message>
        <source>Çıktı yazılamadı: %1. Yazılanlar eksik; yeniden deneyin.</source>
        <translation>Could not write the output: %1. What was written is incomplete; try again.</translation>
    </message>
    <message>
        <source>Velmor: bellek yetmedi; komut yarıda kaldı.</source>
        <translation>Velmor: out of memory; the command was cut short.</translation>
    </message>
</context>
<context>
    <name>ClosingPrices</name>
    <message>
        <source>Kapanış Fiyatları</source>
        <translation>Closing Prices</translation>
    </message>
    <message>
        <source>Bu veritabanında kapanış fiyatları için bir tablo yok.

Eklensin mi? Alış, satış ve öteki tablolar değişmez.</source>
        <translation>This database has no table for closing prices.

Add it? The purchases, the sales and the other tables do not change.</translation>
    </message>
    <message>
        <source>Dosyanın bazı satırları okunamadı; hiçbir fiyat kaydedilmedi.</source>
        <translation>Some lines of the file could not be read; no price was stored.</translation>
    </message>
    <message>
        <source>... ve %1 satır daha</source>
        <translation>... and %1 more</translation>
    </message>
    <message>
        <source>Dosyada fiyat yok; hiçbir şey kaydedilmedi.</source>
        <translation>The file holds no prices; nothing was stored.</translation>
    </message>
    <message>
        <source>Fiyatlar kaydedildi.

Okunan: %1, eklenen: %2, değiştirilen: %3, zaten kayıtlı: %4</source>
        <translation>The prices were stored.

Read: %1, added: %2, replaced: %3, already stored: %4</translation>
    </message>
</context>
<context>
    <name>ClosingPricesWindow</name>
    <message>
        <source>Kapanış Fiyatları</source>
        <translation>Closing Prices</translation>
    </message>
    <message>
        <source>&amp;Kaydet</source>
        <translation>Sa&amp;ve</translation>
    </message>
    <message>
        <source>&amp;Hisse Adı:</source>
        <translation>&amp;Stock:</translation>
    </message>
    <message>
        <source>&amp;Tarih:</source>
        <translation>Da&amp;y:</translation>
    </message>
    <message>
        <source>Kapanış &amp;Fiyatı:</source>
        <translation>Closing &amp;price:</translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Fiyatları &amp;İçe Aktar...</source>
        <translation>&amp;Import Prices...</translation>
    </message>
    <message>
        <source>Tüm hisse&amp;ler</source>
        <translation>All stoc&amp;ks</translation>
    </message>
    <message>
        <source>%1, %2: fiyat eklendi.</source>
        <translation>%1, %2: price added.</translation>
    </message>
    <message>
        <source>%1, %2: fiyat değiştirildi.</source>
        <translation>%1, %2: price replaced.</translation>
    </message>
    <message>
        <source>%1, %2: bu fiyat zaten kayıtlı.</source>
        <translation>%1, %2: this price is stored already.</translation>
    </message>
    <message>
        <source>Silinecek fiyatı listeden seçiniz.</source>
        <translation>Choose the price to delete in the list.</translation>
    </message>
    <message>
        <source>%1 hissesinin %2 tarihli kapanış fiyatı silinecek. Emin misiniz?</source>
        <translation>The closing price of %1 on %2 will be deleted. Are you sure?</translation>
    </message>
    <message>
        <source>%1, %2: fiyat silindi.</source>
        <translation>%1, %2: price deleted.</translation>
    </message>
    <message>
        <source>Fiyatları İçe Aktar</source>
        <translation>Import Prices</translation>
    </message>
    <message>
        <source>CSV dosyaları (*.csv);;Tüm dosyalar (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
</context>
<context>
    <name>DBGrid</name>
    <message>
        <source>Kayıt silinsin mi?</source>
        <translation>Delete this record?</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Veritabanındaki tarih okunamadı: &quot;%1&quot;</source>
        <translation>Could not read the date in the database: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Veritabanı adresinde &quot;%1&quot; parametresi kullanılamaz (%2). Kullanılabilenler: %3. Parola %4 dosyasından okunur.</source>
        <translation>The parameter &quot;%1&quot; cannot be used in the database address (%2). Allowed: %3. The password is read from %4.</translation>
    </message>
    <message>
        <source>Veritabanındaki &quot;%1&quot; değeri tam sayı olmalıydı.</source>
        <translation>The value &quot;%1&quot; in the database should be a whole number.</translation>
    </message>
    <message>
        <source>Veritabanı başka bir program tarafından kilitlenmiş; işlem yapılamadı. (%1)</source>
        <translation>The database is locked by another program; the operation could not be carried out. (%1)</translation>
    </message>
    <message>
        <source>Veritabanına yazılamıyor: dosyanın klasörüne yazılamıyor (klasör salt okunur ya da yazma izni yok); kayıt yapılmadı. (%1)</source>
        <translation>Cannot write to the database: its folder cannot be written to (the folder is read-only or you may not write there); nothing was saved. (%1)</translation>
    </message>
    <message>
        <source>Veritabanına yazılamıyor: dosya salt okunur. (%1)</source>
        <translation>Cannot write to the database: the file is read-only. (%1)</translation>
    </message>
    <message>
        <source>Veritabanına yazılamıyor: disk dolu. (%1)</source>
        <translation>Cannot write to the database: the disk is full. (%1)</translation>
    </message>
    <message>
        <source>Veritabanına yazılamıyor: disk hatası; kayıt yapılmadı. (%1)</source>
        <translation>Cannot write to the database: disk error; nothing was saved. (%1)</translation>
    </message>
    <message>
        <source>Veritabanı hatası: %1</source>
        <translation>Database error: %1</translation>
    </message>
    <message>
        <source>Veritabanı açılamadı: %1 (%2)</source>
        <translation>Could not open the database: %1 (%2)</translation>
    </message>
    <message>
        <source>Veritabanı dosyası bulunamadı: %1</source>
        <translation>Database file not found: %1</translation>
    </message>
    <message>
        <source>

Bu klasörde %1 var. Kayıtlarınızı aktarmak için şu komutu çalıştırın:
Velmor import-mdb %1%2</source>
        <translation>

This folder contains %1. To bring your records over, run this command:
Velmor import-mdb %1%2</translation>
    </message>
    <message>
        <source>Dosya zaten var, üzerine yazılmadı: %1</source>
        <translation>The file already exists and was not overwritten: %1</translation>
    </message>
    <message>
        <source>%1 bir veritabanı dosyası değil.</source>
        <translation>%1 is not a database file.</translation>
    </message>
    <message>
        <source>Veritabanı dosyası program açıkken silinmiş ya da taşınmış: %1
Kayıt yapılmadı. Dosya yerine konunca tekrar kaydedin.</source>
        <translation>The database file was deleted or moved while the program was running: %1
Nothing was saved. Save again once the file is back in place.</translation>
    </message>
    <message>
        <source>Veritabanına yazılamıyor: dosya salt okunur (%1). Kayıt yapılmadı.</source>
        <translation>Cannot write to the database: the file is read-only (%1). Nothing was saved.</translation>
    </message>
    <message>
        <source>%1 bir veritabanı dosyası değil. Kayıt yapılmadı. (%2)</source>
        <translation>%1 is not a database file. Nothing was saved. (%2)</translation>
    </message>
    <message>
        <source>Veritabanı dosyası program açıkken başka bir dosyayla değiştirilmiş: %1
Kayıt yapılmadı. Dosya yeniden açıldı; kaydı tekrar deneyin.</source>
        <translation>The database file was replaced by another file while the program was running: %1
Nothing was saved. The file has been reopened; try saving again.</translation>
    </message>
    <message>
        <source>Veritabanı adresi geçersiz; beklenen biçim: postgresql://kullanici@sunucu:port/veritabani</source>
        <translation>Invalid database address; expected form: postgresql://user@server:port/database</translation>
    </message>
    <message>
        <source>Veritabanı adresinde parola olamaz; parolayı %1 dosyasına yazın.</source>
        <translation>The database address must not contain a password; put the password in %1.</translation>
    </message>
    <message>
        <source>Veritabanına bağlanılamadı (%1): %2</source>
        <translation>Could not connect to the database (%1): %2</translation>
    </message>
    <message>
        <source>Veritabanı dosyası bozuk: %1 (%2)
Kayıtlar bu dosyadan okunamıyor ya da yazılamıyor. Velmor&apos;u kapatın ve dosyayı yanındaki backups klasöründen sağlam bir kopyayla değiştirin; Velmor açılıyorsa Yardım &gt; &quot;Yedekten Geri Yükle&quot; de bir kopyayı geri yükler.</source>
        <translation>The database file is damaged: %1 (%2)
The books cannot be read from or written to this file. Close Velmor and replace the file with a sound copy from the backups folder beside it; if Velmor still starts, Help &gt; &quot;Restore from Backup&quot; restores a copy as well.</translation>
    </message>
    <message>
        <source>Kayıt numarası alınamadı: %1</source>
        <translation>Could not get a record number: %1</translation>
    </message>
</context>
<context>
    <name>DatabaseBackup</name>
    <message>
        <source>%1 Velmor&apos;un veritabanı yedeklenemedi; program değiştirilmedi.</source>
        <translation>%1 Velmor&apos;s database could not be backed up; the program was not changed.</translation>
    </message>
    <message>
        <source>Yedek klasörü oluşturulamadı; program değiştirilmedi: %1</source>
        <translation>Could not create the backup folder; the program was not changed: %1</translation>
    </message>
    <message>
        <source>Yedek klasörüne yazılamıyor; program değiştirilmedi: %1 (%2)</source>
        <translation>Cannot write into the backup folder; the program was not changed: %1 (%2)</translation>
    </message>
    <message>
        <source>Yedek dosyası kaydedilemedi; program değiştirilmedi: %1</source>
        <translation>Could not save the backup file; the program was not changed: %1</translation>
    </message>
    <message>
        <source>Veritabanının yedeği alınamadı; program değiştirilmedi.
%1: %2</source>
        <translation>Could not back up the database; the program was not changed.
%1: %2</translation>
    </message>
</context>
<context>
    <name>Definitions</name>
    <message>
        <source>tarihsiz</source>
        <translation>undated</translation>
    </message>
    <message>
        <source>%1, %2: %3 lot (alış no %4)</source>
        <translation>%1, %2: %3 lots (purchase no. %4)</translation>
    </message>
    <message>
        <source>ve %1 alış daha</source>
        <translation>and %1 more purchases</translation>
    </message>
    <message>
        <source>&quot;%1&quot; silinemez: bu hissenin satılmamış alışları var.
%2
Hisse silinirse bu lotlar satılamaz. Önce alışları satın ya da silin.</source>
        <translation>&quot;%1&quot; cannot be deleted: unsold purchases of this stock are held.
%2
Without the stock these lots could not be sold. Sell or delete the purchases first.</translation>
    </message>
</context>
<context>
    <name>FieldDataLink</name>
    <message>
        <source>&quot;%1&quot; içinde &quot;%2&quot; alanı yok.</source>
        <translation>&quot;%1&quot; has no field &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message>
        <source>Süzgeç ifadesi geçersiz (&quot;%1&quot;): %2</source>
        <translation>Invalid filter expression (&quot;%1&quot;): %2</translation>
    </message>
    <message>
        <source>sütun adı bekleniyordu</source>
        <translation>column name expected</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tablosunda &quot;%2&quot; sütunu yok</source>
        <translation>table &quot;%1&quot; has no column &quot;%2&quot;</translation>
    </message>
    <message>
        <source>karşılaştırma işleci bekleniyordu</source>
        <translation>comparison operator expected</translation>
    </message>
    <message>
        <source>&quot;%1&quot; sütunu metin değil</source>
        <translation>column &quot;%1&quot; is not text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; sütunu evet/hayır değil</source>
        <translation>column &quot;%1&quot; is not yes/no</translation>
    </message>
    <message>
        <source>değer bekleniyordu</source>
        <translation>value expected</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir sayı değil</source>
        <translation>&quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>&quot;%1&quot; sütunu sayı değil</source>
        <translation>column &quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>beklenmeyen &quot;%1&quot;</source>
        <translation>unexpected &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;)&quot; eksik</source>
        <translation>missing &quot;)&quot;</translation>
    </message>
    <message>
        <source>&quot;]&quot; eksik</source>
        <translation>missing &quot;]&quot;</translation>
    </message>
    <message>
        <source>kapanmayan metin</source>
        <translation>unterminated text</translation>
    </message>
</context>
<context>
    <name>FtpClient</name>
    <message>
        <source>Önceki FTP işlemi henüz bitmedi.</source>
        <translation>The previous FTP operation has not finished yet.</translation>
    </message>
    <message>
        <source>Program kapanırken FTP işlemi yarıda kaldı.</source>
        <translation>The FTP operation was interrupted because the program is closing.</translation>
    </message>
    <message>
        <source>FTP komutunda satır sonu olamaz.</source>
        <translation>An FTP command must not contain a line break.</translation>
    </message>
    <message>
        <source>Sunucu bağlantıyı kapattı.</source>
        <translation>The server closed the connection.</translation>
    </message>
    <message>
        <source>Sunucuya bağlı değil.</source>
        <translation>Not connected to the server.</translation>
    </message>
    <message>
        <source>Sunucuya bağlanılamadı (%1:%2): %3</source>
        <translation>Could not connect to the server (%1:%2): %3</translation>
    </message>
    <message>
        <source>Bilinmeyen aktarım türü: %1</source>
        <translation>Unknown transfer type: %1</translation>
    </message>
    <message>
        <source>Veri bağlantısından okunamadı: %1</source>
        <translation>Could not read from the data connection: %1</translation>
    </message>
    <message>
        <source>İndirilen dosya %1 baytı aşıyor.</source>
        <translation>The downloaded file exceeds %1 bytes.</translation>
    </message>
    <message>
        <source>İndirilen veri yazılamadı: %1</source>
        <translation>Could not write the downloaded data: %1</translation>
    </message>
    <message>
        <source>Etkin kipte yalnız IPv4 bağlantısı kullanılabilir.</source>
        <translation>Active mode works with IPv4 connections only.</translation>
    </message>
    <message>
        <source>Veri bağlantısı için bekleme açılamadı: %1</source>
        <translation>Could not listen for the data connection: %1</translation>
    </message>
    <message>
        <source>İndirilecek dosya açılamadı: %1</source>
        <translation>Could not open the file to download into: %1</translation>
    </message>
    <message>
        <source>Sunucudan %1 saniyedir veri gelmiyor; indirme durduruldu.</source>
        <translation>Nothing has come from the server for %1 seconds; the download was stopped.</translation>
    </message>
    <message>
        <source>Disk dolu: indirilen veri %1 dosyasına yazılamadı. Diskte yer açıp güncellemeyi yeniden başlatın.</source>
        <translation>The disk is full: the downloaded data could not be written to %1. Free some space on the disk and start the update again.</translation>
    </message>
    <message>
        <source>İndirilen veri %1 dosyasına yazılamadı: %2</source>
        <translation>The downloaded data could not be written to %1: %2</translation>
    </message>
</context>
<context>
    <name>FtpReply</name>
    <message>
        <source>Sunucudan FTP yanıtı olmayan bir satır geldi.</source>
        <translation>The server sent a line that is not an FTP reply.</translation>
    </message>
    <message>
        <source>Sunucunun yanıt satırı çok uzun.</source>
        <translation>The server&apos;s reply line is too long.</translation>
    </message>
    <message>
        <source>Sunucunun çok satırlı yanıtı bitmiyor.</source>
        <translation>The server&apos;s multi-line reply does not end.</translation>
    </message>
</context>
<context>
    <name>Gauge</name>
    <message>
        <source> Bayt</source>
        <translation> bytes</translation>
    </message>
</context>
<context>
    <name>Guncelle</name>
    <message>
        <source>Güncelle</source>
        <translation>Updater</translation>
    </message>
</context>
<context>
    <name>HoldingPicker</name>
    <message>
        <source>HisseSec1</source>
        <translation>Choose Purchase</translation>
    </message>
    <message>
        <source>&amp;Seç</source>
        <translation>&amp;Select</translation>
    </message>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Hisse Adı</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Lot Adeti</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>Lot Fiyatı</source>
        <translation>Lot price</translation>
    </message>
    <message>
        <source>Satılacak Hisse Yok.</source>
        <translation>There is no stock to sell.</translation>
    </message>
</context>
<context>
    <name>Holdings</name>
    <message>
        <source>%1 / %2 satırı hesaplanamadı: %3</source>
        <translation>Could not work out the row %1 / %2: %3</translation>
    </message>
    <message>
        <source>yüzde izin verilen aralığın dışında.</source>
        <translation>the percentage is out of the allowed range.</translation>
    </message>
    <message>
        <source>fiyat x lot izin verilen aralığın dışında.</source>
        <translation>price x lots is out of the allowed range.</translation>
    </message>
    <message>
        <source>Toplamlar hesaplanamadı: %1</source>
        <translation>Could not work out the totals: %1</translation>
    </message>
    <message>
        <source>%1 hissesinin %2 günündeki değeri hesaplanamadı: %3</source>
        <translation>Could not work out the value of %1 on %2: %3</translation>
    </message>
    <message>
        <source>Yıl içindeki değerler hesaplanamadı: %1</source>
        <translation>The values over the year could not be worked out: %1</translation>
    </message>
</context>
<context>
    <name>HoldingsCharts</name>
    <message>
        <source>Piyasa Değerindeki Paylar</source>
        <translation>Shares in the Market Value</translation>
    </message>
    <message>
        <source>Son Bir Yılda Piyasa Değeri ve Maliyet</source>
        <translation>Market Value and Cost over the Last Year</translation>
    </message>
    <message>
        <source>Piyasa Değeri</source>
        <translation>Market value</translation>
    </message>
    <message>
        <source>Tutar (TL)</source>
        <translation>Amount (TL)</translation>
    </message>
    <message>
        <source>%1 (%%2)</source>
        <translation>%1 (%2%)</translation>
    </message>
    <message>
        <source>Fiyatı olan hisse yok</source>
        <translation>No stock with a price</translation>
    </message>
    <message>
        <source>Maliyet (fiyatı olan hisseler)</source>
        <translation>Cost (stocks with a price)</translation>
    </message>
    <message>
        <source>Tutar (milyar TL)</source>
        <translation>Amount (billion TL)</translation>
    </message>
    <message>
        <source>Tutar (milyon TL)</source>
        <translation>Amount (million TL)</translation>
    </message>
    <message>
        <source>Tutar (bin TL)</source>
        <translation>Amount (thousand TL)</translation>
    </message>
    <message>
        <source>Son bir yılda elde tutulan hisselerin kapanış fiyatı yok</source>
        <translation>No closing prices of the stocks held in the past year</translation>
    </message>
</context>
<context>
    <name>HoldingsModel</name>
    <message>
        <source>fiyat yok</source>
        <translation>no price</translation>
    </message>
    <message>
        <source>Bu hissenin bu tarihte ya da öncesinde kapanış fiyatı yok; değer toplamlarına katılmadı.</source>
        <translation>This stock has no closing price on or before this day; it is left out of the value totals.</translation>
    </message>
    <message>
        <source>%1 günden eski fiyat</source>
        <translation>Price older than %1 days</translation>
    </message>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Hisse Adı</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>Maliyet (komisyonlu)</source>
        <translation>Cost (with commission)</translation>
    </message>
    <message>
        <source>Ort. Maliyet</source>
        <translation>Avg. cost</translation>
    </message>
    <message>
        <source>Kapanış Fiyatı</source>
        <translation>Closing price</translation>
    </message>
    <message>
        <source>Fiyat Tarihi</source>
        <translation>Price date</translation>
    </message>
    <message>
        <source>Piyasa Değeri</source>
        <translation>Market value</translation>
    </message>
    <message>
        <source>Sonuç</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Sonuç %</source>
        <translation>Result %</translation>
    </message>
    <message>
        <source>Pay %</source>
        <translation>Share %</translation>
    </message>
</context>
<context>
    <name>HoldingsWindow</name>
    <message>
        <source>Portföy</source>
        <translation>Portfolio</translation>
    </message>
    <message>
        <source>&amp;Göster</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>&amp;Fiyatlar...</source>
        <translation>&amp;Prices...</translation>
    </message>
    <message>
        <source>Hisse &amp;Sahibi:</source>
        <translation>&amp;Owner:</translation>
    </message>
    <message>
        <source>&amp;Tarih:</source>
        <translation>&amp;Date:</translation>
    </message>
    <message>
        <source>Toplam maliyet:</source>
        <translation>Total cost:</translation>
    </message>
    <message>
        <source>Piyasa değeri:</source>
        <translation>Market value:</translation>
    </message>
    <message>
        <source>Gerçekleşmemiş sonuç:</source>
        <translation>Unrealized result:</translation>
    </message>
    <message>
        <source>Fiyatı olanların maliyeti:</source>
        <translation>Cost of those with a price:</translation>
    </message>
    <message>
        <source>Sonuç %:</source>
        <translation>Result %:</translation>
    </message>
    <message>
        <source>Tablo</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Grafik</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Bu tarihte elde tutulan hisse yok.</source>
        <translation>No stock is held on this day.</translation>
    </message>
    <message>
        <source>Bu veritabanında kapanış fiyatları tablosu yok; fiyat girmek için &quot;Fiyatlar&quot; düğmesine basınız.</source>
        <translation>This database has no closing-price table; press &quot;Prices&quot; to enter prices.</translation>
    </message>
    <message>
        <source>%1 satırın fiyatı yok; değer toplamlarına katılmadı.</source>
        <translation>Rows without a price: %1; left out of the value totals.</translation>
    </message>
    <message>
        <source>%1 satırın fiyatı %2 günden eski (turuncu tarihler).</source>
        <translation>Rows whose price is older than %2 days: %1 (dates in orange).</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>&quot;%1&quot; ayar dosyası okunamadı: düz bir dosya değil. Bu adı taşıyan klasörü ya da aygıtı kaldırın ya da yerine bir ayar dosyası koyun.</source>
        <translation>Could not read the settings file &quot;%1&quot;: it is not a regular file. Remove the folder or device of that name, or put a settings file in its place.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ayar dosyası açılamadı.</source>
        <translation>Could not open the settings file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ayar dosyası okunamadı: okuma izni yok. Dosyaya okuma izni verip yeniden deneyin.</source>
        <translation>Could not read the settings file &quot;%1&quot;: no permission to read it. Allow reading the file and try again.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ayar dosyası okunamadı: disk okunamıyor.</source>
        <translation>Could not read the settings file &quot;%1&quot;: the disk cannot be read.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ayar dosyası yazmaya karşı korumalı (salt okunur); değiştirilmedi. Dosyanın yazma korumasını kaldırıp yeniden deneyin.</source>
        <translation>The settings file &quot;%1&quot; is write-protected (read-only); it was not changed. Remove its write protection and try again.</translation>
    </message>
</context>
<context>
    <name>JetImport</name>
    <message>
        <source>Evet/Hayır (Yes/No)</source>
        <translation>Yes/No</translation>
    </message>
    <message>
        <source>Bayt (Byte)</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Tamsayı (Integer)</source>
        <translation>Integer</translation>
    </message>
    <message>
        <source>Uzun Tamsayı (Long Integer)</source>
        <translation>Long Integer</translation>
    </message>
    <message>
        <source>Para Birimi (Currency)</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Tek (Single)</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>Çift (Double)</source>
        <translation>Double</translation>
    </message>
    <message>
        <source>Tarih/Saat (Date/Time)</source>
        <translation>Date/Time</translation>
    </message>
    <message>
        <source>İkili (Binary)</source>
        <translation>Binary</translation>
    </message>
    <message>
        <source>Metin (Text)</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>OLE Nesnesi (OLE Object)</source>
        <translation>OLE Object</translation>
    </message>
    <message>
        <source>Not (Memo)</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Çoğaltma Kimliği (Replication ID)</source>
        <translation>Replication ID</translation>
    </message>
    <message>
        <source>Ondalık (Decimal)</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>bilinmeyen tür %1</source>
        <translation>unknown type %1</translation>
    </message>
    <message>
        <source>Jet dosyası bulunamadı: %1</source>
        <translation>Jet file not found: %1</translation>
    </message>
    <message>
        <source>Jet dosyası okunamıyor: %1</source>
        <translation>Cannot read the Jet file: %1</translation>
    </message>
    <message>
        <source>%1 bir Jet (Access) veritabanı dosyası değil ya da bozuk.</source>
        <translation>%1 is not a Jet (Access) database file, or it is damaged.</translation>
    </message>
    <message>
        <source>%1 bir Jet 4.0 (Access 2000-2003) dosyası değil; yalnızca Jet 4.0 dosyaları aktarılabilir.</source>
        <translation>%1 is not a Jet 4.0 (Access 2000-2003) file; only Jet 4.0 files can be imported.</translation>
    </message>
    <message>
        <source>%1 dosyasının tablo listesi okunamadı.</source>
        <translation>Could not read the table list of %1.</translation>
    </message>
    <message>
        <source>%1 dosyasında %2 tablosu yok; aktarılamadı.</source>
        <translation>%1 has no table %2; nothing was imported.</translation>
    </message>
    <message>
        <source>%1 dosyasındaki %2 tablosu okunamadı.</source>
        <translation>Could not read table %2 in %1.</translation>
    </message>
    <message>
        <source>%1 dosyasındaki %2 tablosunda %3 sütunu yok; aktarılamadı.</source>
        <translation>Table %2 in %1 has no column %3; nothing was imported.</translation>
    </message>
    <message>
        <source>%1 dosyasındaki %2 tablosunun %3 sütunu aktarılamıyor: türü %4, beklenen %5.</source>
        <translation>Column %3 of table %2 in %1 cannot be imported: its type is %4, expected %5.</translation>
    </message>
    <message>
        <source>, %1 sütunu: %2</source>
        <translation>, column %1: %2</translation>
    </message>
    <message>
        <source>%1 dosyasındaki %2 tablosu %3 satır bildiriyor ama %4 satır okunabildi; dosya bozuk olabilir (Access&apos;te &quot;Veritabanını Sıkıştır ve Onar&quot; ile onarıp yeniden deneyin).</source>
        <translation>Table %2 in %1 reports %3 rows but only %4 could be read; the file may be damaged (repair it in Access with &quot;Compact and Repair Database&quot; and try again).</translation>
    </message>
    <message>
        <source>%1 dosyasındaki %2 tablosunun bir satırı okunamadı; dosya bozuk olabilir.</source>
        <translation>Could not read a row of table %2 in %1; the file may be damaged.</translation>
    </message>
    <message>
        <source>değer okunamadı; dosya bozuk olabilir.</source>
        <translation>could not read the value; the file may be damaged.</translation>
    </message>
    <message>
        <source>türü %1; aktarılamaz.</source>
        <translation>its type is %1; it cannot be imported.</translation>
    </message>
    <message>
        <source>boş; her satırın bir numarası olmalı.</source>
        <translation>empty; every row must have a number.</translation>
    </message>
    <message>
        <source>metin %1 karakter; bu sütun en çok %2 karakter alır.</source>
        <translation>the text has %1 characters; this column holds at most %2.</translation>
    </message>
    <message>
        <source>%1 lot sayısı çok büyük.</source>
        <translation>the lot count %1 is too large.</translation>
    </message>
    <message>
        <source>%1, %2 tablosu, %3. satır</source>
        <translation>%1, table %2, row %3</translation>
    </message>
    <message>
        <source> (id %1)</source>
        <translation> (id %1)</translation>
    </message>
    <message>
        <source>Hedef veritabanı zaten var: %1. Aktarım yalnızca yeni bir veritabanına yapılır; var olan bir veritabanının üzerine yazılmaz, içine de eklenmez.</source>
        <translation>The target database already exists: %1. Imports go into a new database only; an existing database is neither overwritten nor added to.</translation>
    </message>
    <message>
        <source>Klasör bulunamadı: %1</source>
        <translation>Folder not found: %1</translation>
    </message>
    <message>
        <source>Hedef veritabanında %1 tablosu zaten var (%2). Aktarım yalnızca altı tablodan hiçbirini içermeyen bir veritabanına yapılır; var olan tablolara yazılmaz.</source>
        <translation>The target database already has table %1 (%2). Imports go only into a database holding none of the six tables; existing tables are not written to.</translation>
    </message>
    <message>
        <source>%1 küsuratlı; lot sayısı tam sayı olmalı.</source>
        <translation>%1 has a fraction; a lot count must be a whole number.</translation>
    </message>
    <message>
        <source>%1 değerinde %2 ondalıktan fazla basamak var.</source>
        <translation>%1 has more than %2 decimal places.</translation>
    </message>
    <message>
        <source>%1 geçerli bir tarih değil.</source>
        <translation>%1 is not a valid date.</translation>
    </message>
    <message>
        <source>%1 tarihinde saniyenin kesri var; yalnızca tam saniyeler aktarılabilir.</source>
        <translation>%1 has a fraction of a second; only whole seconds can be imported.</translation>
    </message>
    <message>
        <source>metin bozuk (UTF-16 karakterinin yarısı eksik).</source>
        <translation>damaged text (half of a UTF-16 character is missing).</translation>
    </message>
    <message>
        <source>%1 bir sayı değil; oran sonlu bir sayı olmalı.</source>
        <translation>%1 is not a number; a rate must be a finite number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir sayı değil.</source>
        <translation>&quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>%1 değeri çok büyük.</source>
        <translation>the value %1 is too large.</translation>
    </message>
    <message>
        <source>%1 okunamadı: dosya bozuk, Jet okuyucusu dosyanın içinde geçersiz bir yere yönlendirildi. Access&apos;te &quot;Veritabanını Sıkıştır ve Onar&quot; ile onarıp yeniden deneyin.</source>
        <translation>Could not read %1: the file is damaged; it sent the Jet reader to a place outside the file&apos;s data. Repair it in Access with &quot;Compact and Repair Database&quot; and try again.</translation>
    </message>
    <message>
        <source>%1 dosyasındaki %2 tablosunun tanımı bozuk (%3 sütunu); tablo okunamaz. Access&apos;te &quot;Veritabanını Sıkıştır ve Onar&quot; ile onarıp yeniden deneyin.</source>
        <translation>The definition of table %2 in %1 is damaged (column %3); the table cannot be read. Repair the file in Access with &quot;Compact and Repair Database&quot; and try again.</translation>
    </message>
    <message>
        <source>çıkış kodu %1</source>
        <translation>exit code %1</translation>
    </message>
    <message>
        <source>çıkış kodu 0x%1</source>
        <translation>exit code 0x%1</translation>
    </message>
    <message>
        <source>sinyal %1</source>
        <translation>signal %1</translation>
    </message>
    <message>
        <source>%1 aktarılmadı: dosyayı önceden okuyacak Velmor (%2) başlatılamadı. Hiçbir şey yazılmadı.</source>
        <translation>%1 was not imported: the Velmor that reads the file through first (%2) could not be started. Nothing was written.</translation>
    </message>
    <message>
        <source>%1 aktarılmadı: dosyayı önceden okuyan Velmor işlemi yarıda kaldı ya da anlaşılmayan bir yanıt verdi (%2). Hiçbir şey yazılmadı; yeniden deneyin.</source>
        <translation>%1 was not imported: the Velmor process reading the file through first stopped halfway or gave an answer that was not understood (%2). Nothing was written; try again.</translation>
    </message>
</context>
<context>
    <name>KeyStatusPanel</name>
    <message>
        <source>Tuş durumu bu ekranda okunamıyor.</source>
        <translation>The key state cannot be read on this display.</translation>
    </message>
</context>
<context>
    <name>LossAnalysisDialog</name>
    <message>
        <source>Zarar Analizi</source>
        <translation>Loss Analysis</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Velmor Takip</source>
        <translation>Velmor Portfolio</translation>
    </message>
    <message>
        <source>Alış İşlemleri</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>Satış İşlemleri</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>Kâr Analizi  </source>
        <translation>Profit Analysis  </translation>
    </message>
    <message>
        <source>Zarar Analizi </source>
        <translation>Loss Analysis </translation>
    </message>
    <message>
        <source>Tüm  Analiz</source>
        <translation>Full  Analysis</translation>
    </message>
    <message>
        <source>Hisse Tanımlar</source>
        <translation>Stock Definitions</translation>
    </message>
    <message>
        <source>Genel Tanımlar</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>Yardım</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Kelvano</source>
        <translation>Kelvano</translation>
    </message>
    <message>
        <source>Güncelle</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Yedekten Geri Yükle</source>
        <translation>Restore from Backup</translation>
    </message>
    <message>
        <source>Hakkında</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Kâr Analizi</source>
        <translation>Profit Analysis</translation>
    </message>
    <message>
        <source>Zarar Analizi</source>
        <translation>Loss Analysis</translation>
    </message>
    <message>
        <source>Tüm Analiz</source>
        <translation>Full Analysis</translation>
    </message>
    <message>
        <source>&amp;Alış</source>
        <translation>&amp;Purchase</translation>
    </message>
    <message>
        <source>&amp;Satış</source>
        <translation>&amp;Sale</translation>
    </message>
    <message>
        <source>A&amp;naliz</source>
        <translation>A&amp;nalysis</translation>
    </message>
    <message>
        <source>&amp;Hisse</source>
        <translation>S&amp;tocks</translation>
    </message>
    <message>
        <source>Çı&amp;kış</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Yardım Dosyası Bulunamıyor.</source>
        <translation>The help file cannot be found.</translation>
    </message>
    <message>
        <source>Yedekten geri yükleme yalnızca SQLite veritabanı dosyalarında yapılabilir.</source>
        <translation>Restoring from a backup is possible for SQLite database files only.</translation>
    </message>
    <message>
        <source>Açık bir pencerede kaydedilmemiş bir değişiklik var. Önce onu kaydedin ya da vazgeçin.</source>
        <translation>An open window has an unsaved change. Save it or cancel it first.</translation>
    </message>
    <message>
        <source>Bu veritabanının henüz bir yedeği yok.</source>
        <translation>This database has no backup yet.</translation>
    </message>
    <message>
        <source>%1 tarihli yedek geri yüklenecek; o tarihten sonraki kayıtlar veritabanından çıkar. Şu anki kayıtlarınız önce ayrıca yedeklenir.

Devam edilsin mi?</source>
        <translation>The backup of %1 will be restored; records made after that time leave the database. Your current records are backed up separately first.

Continue?</translation>
    </message>
    <message>
        <source>Yedek geri yüklendi. Pencereler geri yüklenen kayıtlarla yeniden açılıyor.</source>
        <translation>The backup has been restored. The windows are opening again with the restored records.</translation>
    </message>
    <message>
        <source>Portföy</source>
        <translation>Portfolio</translation>
    </message>
    <message>
        <source>Kapanış Fiyatları...</source>
        <translation>Closing Prices...</translation>
    </message>
    <message>
        <source>Fiyatları İçe Aktar...</source>
        <translation>Import Prices...</translation>
    </message>
    <message>
        <source>&amp;Portföy</source>
        <translation>P&amp;ortfolio</translation>
    </message>
    <message>
        <source>Yıllık Özet...</source>
        <translation>Year Summary...</translation>
    </message>
    <message>
        <source>Sermaye Hareketleri...</source>
        <translation>Capital Events...</translation>
    </message>
    <message>
        <source>İşle&amp;mler</source>
        <translation>T&amp;ransactions</translation>
    </message>
    <message>
        <source>Anali&amp;z</source>
        <translation>Ana&amp;lysis</translation>
    </message>
    <message>
        <source>&amp;Tanımlar</source>
        <translation>&amp;Definitions</translation>
    </message>
    <message>
        <source>&amp;Yardım</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Çıkış</source>
        <translation>Ex&amp;it</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Beklenmeyen bir hata oluştu.</source>
        <translation>An unexpected error occurred.</translation>
    </message>
    <message>
        <source>Bellek yetersiz: işlem tamamlanamadı.</source>
        <translation>Not enough memory: the operation could not be completed.</translation>
    </message>
    <message>
        <source>Dikkat</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Önemli</source>
        <translation>Important</translation>
    </message>
</context>
<context>
    <name>Money</name>
    <message>
        <source>Tutar hesaplanamadı: sonuç izin verilen aralığın dışında.</source>
        <translation>Could not calculate the amount: the result is out of the allowed range.</translation>
    </message>
    <message>
        <source>Tutar hesaplanamadı: sayı geçerli değil.</source>
        <translation>Could not calculate the amount: the number is not valid.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; geçerli bir tutar değil.</source>
        <translation>&quot;%1&quot; is not a valid amount.</translation>
    </message>
    <message>
        <source>Sıfıra bölme hatası: bölen tutar sıfır.</source>
        <translation>Division by zero: the divisor amount is zero.</translation>
    </message>
</context>
<context>
    <name>NewDatabase</name>
    <message>
        <source>Dosya zaten var, üzerine yazılmadı: %1</source>
        <translation>The file already exists and was not overwritten: %1</translation>
    </message>
    <message>
        <source>Klasör bulunamadı: %1</source>
        <translation>Folder not found: %1</translation>
    </message>
</context>
<context>
    <name>NumberFormat</name>
    <message>
        <source>&quot;%1&quot; geçerli bir tutar değil.</source>
        <translation>&quot;%1&quot; is not a valid amount.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tutarı izin verilen aralığın dışında.</source>
        <translation>The amount &quot;%1&quot; is out of the allowed range.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; geçerli bir lot adedi değil.</source>
        <translation>&quot;%1&quot; is not a valid number of lots.</translation>
    </message>
    <message>
        <source>Lot adedi tam sayı olmalıdır: &quot;%1&quot;.</source>
        <translation>The number of lots must be a whole number: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; lot adedi izin verilen aralığın dışında.</source>
        <translation>The number of lots &quot;%1&quot; is out of the allowed range.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; geçerli bir oran değil.</source>
        <translation>&quot;%1&quot; is not a valid rate.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; oranı izin verilen aralığın dışında.</source>
        <translation>The rate &quot;%1&quot; is out of the allowed range.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; geçerli bir tarih değil; tarihi %2 biçiminde yazın.</source>
        <translation>&quot;%1&quot; is not a valid date; write the date as %2.</translation>
    </message>
</context>
<context>
    <name>OpenPurchasesDialog</name>
    <message>
        <source>Açık Alışlar: %1, %2</source>
        <translation>Open Purchases: %1, %2</translation>
    </message>
    <message>
        <source>&amp;Kapat</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>OpenPurchasesModel</name>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Hisse Adı</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Lot Adeti</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>Lot Fiyatı</source>
        <translation>Lot price</translation>
    </message>
    <message>
        <source>Alış Tarihi</source>
        <translation>Purchase date</translation>
    </message>
</context>
<context>
    <name>ParametersWindow</name>
    <message>
        <source>Genel Tanımlar</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>Hisse Sahip Bilgileri:</source>
        <translation>Owner:</translation>
    </message>
    <message>
        <source>Hesap Durumu:</source>
        <translation>Balance:</translation>
    </message>
    <message>
        <source>Stopaj Değeri %:</source>
        <translation>W/tax %:</translation>
    </message>
    <message>
        <source>Parametreler</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>  &amp;Yeni Ekle  </source>
        <translation>  &amp;Add New  </translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Açıklama</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Komisyon</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Komisyonlar</source>
        <translation>Commissions</translation>
    </message>
    <message>
        <source>&amp;Tamam</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Kayıt silinecek?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>Temettü Stopajı %:</source>
        <translation>Dividend Withholding %:</translation>
    </message>
    <message>
        <source>Temettü stopajı</source>
        <translation>dividend withholding</translation>
    </message>
</context>
<context>
    <name>Portfolio</name>
    <message>
        <source>Veritabanında &quot;%1&quot; tablosu bulunamadı (%2).</source>
        <translation>Table &quot;%1&quot; not found in the database (%2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tablosunda &quot;%2&quot; sütunu bulunamadı (%3).</source>
        <translation>Column &quot;%2&quot; not found in table &quot;%1&quot; (%3).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tablosunun &quot;%2&quot; sütunu büyük harfle &quot;%3&quot; olarak yazılmış (%4); PostgreSQL adları büyük/küçük harf ayırarak tanır. Sütunun adını değiştirin:
ALTER TABLE &quot;%1&quot; RENAME COLUMN &quot;%3&quot; TO &quot;%2&quot;;</source>
        <translation>Column &quot;%2&quot; of table &quot;%1&quot; is named &quot;%3&quot;, with capitals (%4); PostgreSQL tells names apart by case. Rename the column:
ALTER TABLE &quot;%1&quot; RENAME COLUMN &quot;%3&quot; TO &quot;%2&quot;;</translation>
    </message>
</context>
<context>
    <name>PreparedReport</name>
    <message>
        <source>&quot;%1&quot; geçerli bir hazır rapor değil: %2.</source>
        <translation>&quot;%1&quot; is not a valid prepared report: %2.</translation>
    </message>
    <message>
        <source>okunamayan bir değer var</source>
        <translation>it holds a value that cannot be read</translation>
    </message>
    <message>
        <source>&quot;%1&quot; okunamadı: %2.</source>
        <translation>Could not read &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>JSON olarak okunamadı</source>
        <translation>could not be read as JSON</translation>
    </message>
    <message>
        <source>bu sürüm okunamıyor</source>
        <translation>this version cannot be read</translation>
    </message>
    <message>
        <source>hazırlanma zamanı okunamadı</source>
        <translation>the preparation time could not be read</translation>
    </message>
    <message>
        <source>bilinmeyen sütun &quot;%1&quot;</source>
        <translation>unknown column &quot;%1&quot;</translation>
    </message>
    <message>
        <source>bir satırın sütun sayısı tutmuyor</source>
        <translation>a row has the wrong number of columns</translation>
    </message>
    <message>
        <source>&quot;format&quot; değeri &quot;%1&quot; olmalı</source>
        <translation>&quot;format&quot; must be &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tablosunun raporu değil</source>
        <translation>not a report of table &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>PriceListModel</name>
    <message>
        <source>Hisse Adı</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Tarih</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Kapanış Fiyatı</source>
        <translation>Closing price</translation>
    </message>
</context>
<context>
    <name>Prices</name>
    <message>
        <source>Bu veritabanında kapanış fiyatları tablosu yok.</source>
        <translation>This database has no closing-price table.</translation>
    </message>
    <message>
        <source>%1 için tarih yok.</source>
        <translation>No date for %1.</translation>
    </message>
    <message>
        <source>%1 için %2 tarihli fiyat sıfırdan büyük olmalı.</source>
        <translation>The price of %1 on %2 must be above zero.</translation>
    </message>
    <message>
        <source>Fiyat dosyası okunamadı: %1 (%2)</source>
        <translation>Could not read the price file: %1 (%2)</translation>
    </message>
    <message>
        <source>%1. satır: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>UTF-8 olarak okunamadı; dosyayı UTF-8 olarak kaydedin.</source>
        <translation>not readable as UTF-8; save the file as UTF-8.</translation>
    </message>
    <message>
        <source>%1 alan var; tarih;hisse;fiyat olarak üç alan olmalı.</source>
        <translation>%1 fields; there must be three: date;code;price.</translation>
    </message>
    <message>
        <source>tarih ileride: %1.</source>
        <translation>the date is in the future: %1.</translation>
    </message>
    <message>
        <source>hisse adı boş.</source>
        <translation>the stock code is empty.</translation>
    </message>
    <message>
        <source>fiyat okunamadı: &quot;%1&quot;.</source>
        <translation>could not read the price &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>fiyat sıfırdan büyük olmalı: &quot;%1&quot;.</source>
        <translation>the price must be above zero: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>%1 için %2 tarihli fiyat %3. satırda başka bir değerle verilmiş.</source>
        <translation>line %3 gives another price for %1 on %2.</translation>
    </message>
    <message>
        <source>tarih okunamadı: &quot;%1&quot;.</source>
        <translation>could not read the date &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Her satır tarih;hisse;fiyat olmalı, örneğin %1;GARAN;%2 (tarih %3 biçiminde de olabilir).</source>
        <translation>Each line must be date;code;price, for example %1;GARAN;%2 (the date may also be written %3).</translation>
    </message>
    <message>
        <source>Kayıt numarası alınamadı: fiyat</source>
        <translation>Could not get a record number: fiyat</translation>
    </message>
    <message>
        <source>%1 için %2 tarihli fiyat: bugünden sonraki bir güne kapanış fiyatı girilemez.</source>
        <translation>The price of %1 on %2: a closing price cannot be entered for a day after today.</translation>
    </message>
    <message>
        <source>Hisse adını seçiniz.</source>
        <translation>Choose the stock.</translation>
    </message>
    <message>
        <source>Kapanış fiyatını yazınız.</source>
        <translation>Type the closing price.</translation>
    </message>
    <message>
        <source>Kapanış fiyatının gününü yazınız.</source>
        <translation>Type the day of the closing price.</translation>
    </message>
    <message>
        <source>Bugünden sonraki bir güne kapanış fiyatı girilemez.</source>
        <translation>A closing price cannot be entered for a day after today.</translation>
    </message>
    <message>
        <source>Kapanış fiyatı sıfırdan büyük olmalı.</source>
        <translation>The closing price must be above zero.</translation>
    </message>
    <message>
        <source>Kapanış fiyatı okunamadı: &quot;%1&quot;.</source>
        <translation>Could not read the closing price &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Fiyat dosyası %1 en çok %2 MB olabilir; dosyayı bölüp parça parça aktarın.</source>
        <translation>The price file %1 may be at most %2 MB; split the file and import it part by part.</translation>
    </message>
    <message>
        <source>Fiyat dosyası okunamadı: %1 (böyle bir dosya yok)</source>
        <translation>Could not read the price file: %1 (no such file)</translation>
    </message>
    <message>
        <source>%1 bir dosya değil (bir klasör, FIFO ya da aygıt); yalnız düz bir fiyat dosyası okunur.</source>
        <translation>%1 is not a file (a folder, a FIFO or a device); only a plain price file is read.</translation>
    </message>
    <message>
        <source>Fiyat dosyası %1 en çok %2 MB olabilir (bu dosya %3 MB); dosyayı bölüp parça parça aktarın.</source>
        <translation>The price file %1 may be at most %2 MB (this file is %3 MB); split the file and import it part by part.</translation>
    </message>
    <message>
        <source>Fiyat dosyası %1 UTF-16 olarak kaydedilmiş; dosyayı UTF-8 olarak kaydedip yeniden deneyin.</source>
        <translation>The price file %1 is saved as UTF-16; save it as UTF-8 and try again.</translation>
    </message>
    <message>
        <source>satır çok uzun (%1 bayttan uzun); bir satır tarih;hisse;fiyat olmalı.</source>
        <translation>the line is too long (over %1 bytes); a line must be date;code;price.</translation>
    </message>
    <message>
        <source>Fiyat dosyası %1 okunurken bellek yetmedi; hiçbir fiyat kaydedilmedi. Dosyayı bölüp parça parça aktarın.</source>
        <translation>Memory ran out while reading the price file %1; no price was stored. Split the file and import it part by part.</translation>
    </message>
</context>
<context>
    <name>ProfitAnalysisDialog</name>
    <message>
        <source>Kâr Analizi</source>
        <translation>Profit Analysis</translation>
    </message>
</context>
<context>
    <name>ProgramFiles</name>
    <message>
        <source>%1 açık olduğu için değiştirilemedi. Kurulu program değiştirilmedi; indirilen dosya %2 olarak duruyor.</source>
        <translation>%1 could not be replaced because it is open. The installed program was not changed; the downloaded file stays as %2.</translation>
    </message>
    <message>
        <source>%1 açılamadı: %2</source>
        <translation>Could not open %1: %2</translation>
    </message>
    <message>
        <source>%1 diske yazılamadı.</source>
        <translation>Could not write %1 to disk.</translation>
    </message>
    <message>
        <source>%1 çalıştırılabilir yapılamadı.</source>
        <translation>Could not make %1 executable.</translation>
    </message>
    <message>
        <source>Eski yedek %1 silinemedi: %2. Kurulu program değiştirilmedi.</source>
        <translation>Could not delete the old backup %1: %2. The installed program was not changed.</translation>
    </message>
    <message>
        <source>%1 yedeği %2 yapılamadı: %3. Kurulu program değiştirilmedi.</source>
        <translation>Could not make the backup %2 of %1: %3. The installed program was not changed.</translation>
    </message>
    <message>
        <source>%1, %2 adını alamadı: %3. Kurulu program yerinde bırakıldı.</source>
        <translation>Could not rename %1 to %2: %3. The installed program was left in place.</translation>
    </message>
</context>
<context>
    <name>PurchaseForm</name>
    <message>
        <source>Hisse Alış İşlemi</source>
        <translation>Stock Purchase</translation>
    </message>
    <message>
        <source>Hisse Alış </source>
        <translation>Stock Purchase </translation>
    </message>
    <message>
        <source>Satıldı:</source>
        <translation>Sold:</translation>
    </message>
    <message>
        <source>Hesap Durumu</source>
        <translation>Account balance</translation>
    </message>
    <message>
        <source>0 TL</source>
        <translation>0 TL</translation>
    </message>
    <message>
        <source>Hisse Sahibi:</source>
        <translation>Owner:</translation>
    </message>
    <message>
        <source>Hisse Adı:</source>
        <translation>Stock:</translation>
    </message>
    <message>
        <source>Alış Tarihi:</source>
        <translation>Purchase date:</translation>
    </message>
    <message>
        <source>Alış Lot Fiyatı:</source>
        <translation>Purchase lot price:</translation>
    </message>
    <message>
        <source>Alış Komisyon:</source>
        <translation>Purchase commission:</translation>
    </message>
    <message>
        <source>Alınan Lot Adeti:</source>
        <translation>Lots bought:</translation>
    </message>
    <message>
        <source>Komisyonsuz Tutar:</source>
        <translation>Amount excl. commission:</translation>
    </message>
    <message>
        <source>Komisyonlu Tutar:</source>
        <translation>Amount incl. commission:</translation>
    </message>
    <message>
        <source>Hesap:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Lot:</source>
        <translation>Lots:</translation>
    </message>
    <message>
        <source>Bakiye:</source>
        <translation>Balance:</translation>
    </message>
    <message>
        <source>&amp;Kaydet</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Vazgeç</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>PurchaseLedger</name>
    <message>
        <source>Alış İşlemleri</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>&amp;Ekle</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>      İ&amp;ncele     </source>
        <translation>      &amp;View     </translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Kapat</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Hisse Adı</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Alış Tarihi</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Lot Fiyatı</source>
        <translation>Lot price</translation>
    </message>
    <message>
        <source>Komisyon</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Lot Adeti</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>Kom.suz Tutar</source>
        <translation>Excl. comm.</translation>
    </message>
    <message>
        <source>Tutar</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Kayıt:</source>
        <translation>Records:</translation>
    </message>
    <message>
        <source>Toplam:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Kayıt Silinecek Eminmisiniz?</source>
        <translation>The record will be deleted. Are you sure?</translation>
    </message>
</context>
<context>
    <name>Purchases</name>
    <message>
        <source>Hisse adı seçilmedi. Lütfen listeden bir hisse seçin.</source>
        <translation>No stock selected. Please choose a stock from the list.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; hisse listesinde yok. Önce Hisse Tanımları&apos;na ekleyin.</source>
        <translation>&quot;%1&quot; is not in the stock list. Add it under Stock Definitions first.</translation>
    </message>
    <message>
        <source>Lot adedi sıfırdan küçük olamaz.</source>
        <translation>The number of lots cannot be negative.</translation>
    </message>
    <message>
        <source>Silinecek alış kaydı yok.</source>
        <translation>There is no purchase record to delete.</translation>
    </message>
    <message>
        <source>Alış kaydı (no %1) bulunamadı.</source>
        <translation>Purchase record (no. %1) not found.</translation>
    </message>
    <message>
        <source>Silinecek alış kaydı (no %1) bulunamadı.</source>
        <translation>The purchase record to delete (no. %1) was not found.</translation>
    </message>
</context>
<context>
    <name>ReportChart</name>
    <message>
        <source>Gösterilecek satır yok</source>
        <translation>No rows to show</translation>
    </message>
</context>
<context>
    <name>ReportDesigner</name>
    <message>
        <source>Rapor Tasarımı - %1</source>
        <translation>Report Design - %1</translation>
    </message>
    <message>
        <source>Bant ekle</source>
        <translation>Add band</translation>
    </message>
    <message>
        <source>Öğe ekle</source>
        <translation>Add item</translation>
    </message>
    <message>
        <source>Sil</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Yukarı</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Aşağı</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Önizleme (ilk sayfa)</source>
        <translation>Preview (first page)</translation>
    </message>
    <message>
        <source>Kaydet</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>İptal</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Rapor adı:</source>
        <translation>Report name:</translation>
    </message>
    <message>
        <source>Kâğıt:</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>Dikey</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Yatay</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Yön:</source>
        <translation>Orientation:</translation>
    </message>
    <message>
        <source>Sol boşluk:</source>
        <translation>Left margin:</translation>
    </message>
    <message>
        <source>Üst boşluk:</source>
        <translation>Top margin:</translation>
    </message>
    <message>
        <source>Sağ boşluk:</source>
        <translation>Right margin:</translation>
    </message>
    <message>
        <source>Alt boşluk:</source>
        <translation>Bottom margin:</translation>
    </message>
    <message>
        <source>Yükseklik:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Gruplanan alan:</source>
        <translation>Group by field:</translation>
    </message>
    <message>
        <source>Tür:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Sabit metin; diğer türlerde %1 değerin yerini tutar (&quot;Sayfa %1&quot;).</source>
        <translation>Fixed text; for the other types %1 stands for the value (&quot;Page %1&quot;).</translation>
    </message>
    <message>
        <source>Metin:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Alan:</source>
        <translation>Field:</translation>
    </message>
    <message>
        <source>Sol:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>Üst:</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>Genişlik:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Sola</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Ortaya</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Sağa</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Hizalama:</source>
        <translation>Alignment:</translation>
    </message>
    <message>
        <source>Yazı tipi:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Boyut:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Kalın</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Eğik</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>(alanın kendi biçimi)</source>
        <translation>(the field&apos;s own format)</translation>
    </message>
    <message>
        <source>Sayı biçimi:</source>
        <translation>Number format:</translation>
    </message>
    <message>
        <source>Yok</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Kutu</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>Üst çizgi</source>
        <translation>Top line</translation>
    </message>
    <message>
        <source>Alt çizgi</source>
        <translation>Bottom line</translation>
    </message>
    <message>
        <source>Çerçeve:</source>
        <translation>Frame:</translation>
    </message>
    <message>
        <source>Sayfa</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Raporda zaten bir &quot;%1&quot; bandı var.</source>
        <translation>The report already has a &quot;%1&quot; band.</translation>
    </message>
    <message>
        <source>Önce öğenin ekleneceği bandı seçin.</source>
        <translation>First select the band to add the item to.</translation>
    </message>
    <message>
        <source>Metin</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Hisse Bazında Net Sonuç</source>
        <translation>Net Result per Stock</translation>
    </message>
    <message>
        <source>Önizleme ilk %1 satırla yapılır (toplam %2 satır).</source>
        <translation>The preview uses the first %1 rows (%2 rows in all).</translation>
    </message>
    <message>
        <source>%1 satır.</source>
        <translation>%1 rows.</translation>
    </message>
</context>
<context>
    <name>ReportEngine</name>
    <message>
        <source>İşlem iptal edildi.</source>
        <translation>The operation was cancelled.</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <source>&quot;%1&quot; dosyası yazılamadı: çalışma kitabı bu raporu alamıyor (%2). Hedef dosya değiştirilmedi. Raporu CSV olarak dışa aktarmayı deneyin.</source>
        <translation>Could not write &quot;%1&quot;: the workbook cannot hold this report (%2). The target file was not changed. Try exporting the report as CSV.</translation>
    </message>
    <message>
        <source>Rapor</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>PDF dosyası</source>
        <translation>PDF file</translation>
    </message>
    <message>
        <source>Excel çalışma kitabı</source>
        <translation>Excel workbook</translation>
    </message>
    <message>
        <source>JPEG resimleri (her sayfa bir resim)</source>
        <translation>JPEG pictures (one picture per page)</translation>
    </message>
    <message>
        <source>HTML sayfası</source>
        <translation>HTML page</translation>
    </message>
    <message>
        <source>CSV dosyası (; ile ayrılmış)</source>
        <translation>CSV file (separated by ;)</translation>
    </message>
    <message>
        <source>bir sayfaya en çok 1.048.576 satır sığar</source>
        <translation>a sheet holds at most 1,048,576 rows</translation>
    </message>
    <message>
        <source>bir hücreye en çok 32.767 karakter sığar</source>
        <translation>a cell holds at most 32,767 characters</translation>
    </message>
    <message>
        <source>dosya 4 GB&apos;tan büyük olurdu</source>
        <translation>the file would be larger than 4 GB</translation>
    </message>
    <message>
        <source>&quot;%1&quot; dosyası yazılamadı: bellek yetmedi. Hedef dosya değiştirilmedi. Başka programları kapatıp yeniden deneyin.</source>
        <translation>Could not write the file &quot;%1&quot;: not enough memory. The target file was not changed. Close other programs and try again.</translation>
    </message>
</context>
<context>
    <name>ReportLayout</name>
    <message>
        <source>dosya boş. Düzeni &quot;Düzenle&quot; ile yeniden kaydedin ya da programla gelen Analiz.frf dosyasını yerine koyun</source>
        <translation>the file is empty. Save the layout again from &quot;Edit&quot; or put back the Analiz.frf that came with the program</translation>
    </message>
    <message>
        <source>dosya bir rapor düzeni değil, başka türden bir dosya. Velmor&apos;un kaydettiği bir .frf dosyası seçin</source>
        <translation>the file is not a report layout but a file of another kind. Choose a .frf file saved by Velmor</translation>
    </message>
    <message>
        <source>dosya bozuk, %1. karakterden sonrası okunamıyor. Düzeni &quot;Düzenle&quot; ile yeniden kaydedin ya da programla gelen Analiz.frf dosyasını yerine koyun</source>
        <translation>the file is damaged and cannot be read after character %1. Save the layout again from &quot;Edit&quot; or put back the Analiz.frf that came with the program</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir klasör, rapor düzeni değil. Bir .frf dosyası seçin.</source>
        <translation>&quot;%1&quot; is a folder, not a report layout. Choose a .frf file.</translation>
    </message>
    <message>
        <source>&quot;version&quot; pozitif bir tam sayı olmalı</source>
        <translation>&quot;version&quot; must be a positive whole number</translation>
    </message>
    <message>
        <source>sürüm %1 bu programın okuyabileceğinden yeni (en çok %2)</source>
        <translation>version %1 is newer than this program can read (at most %2)</translation>
    </message>
    <message>
        <source>&quot;bands&quot; bir dizi olmalı</source>
        <translation>&quot;bands&quot; must be an array</translation>
    </message>
    <message>
        <source>%1. bant</source>
        <translation>band %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bandı birden fazla kez var</source>
        <translation>the &quot;%1&quot; band appears more than once</translation>
    </message>
    <message>
        <source>grup başlığı ile grup altlığı aynı alana göre gruplamalı</source>
        <translation>the group header and group footer must group by the same field</translation>
    </message>
    <message>
        <source>&quot;%1&quot; geçerli bir rapor düzeni değil: %2%3.</source>
        <translation>&quot;%1&quot; is not a valid report layout: %2%3.</translation>
    </message>
    <message>
        <source>%1 bir JSON nesnesi olmalı</source>
        <translation>%1 must be a JSON object</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir metin olmalı</source>
        <translation>&quot;%1&quot; must be text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir sayı olmalı</source>
        <translation>&quot;%1&quot; must be a number</translation>
    </message>
    <message>
        <source>&quot;%1&quot; %2 ile %3 arasında olmalı (%4 verilmiş)</source>
        <translation>&quot;%1&quot; must be between %2 and %3 (%4 given)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; true ya da false olmalı</source>
        <translation>&quot;%1&quot; must be true or false</translation>
    </message>
    <message>
        <source>bilinmeyen kâğıt boyutu &quot;%1&quot;</source>
        <translation>unknown paper size &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;orientation&quot; &quot;portrait&quot; ya da &quot;landscape&quot; olmalı</source>
        <translation>&quot;orientation&quot; must be &quot;portrait&quot; or &quot;landscape&quot;</translation>
    </message>
    <message>
        <source>kenar boşlukları sayfaya sığmıyor</source>
        <translation>the margins do not fit on the page</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir alan adı olmalı</source>
        <translation>&quot;%1&quot; must be a field name</translation>
    </message>
    <message>
        <source>bilinmeyen bant türü &quot;%1&quot;</source>
        <translation>unknown band type &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bandı</source>
        <translation>band &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;items&quot; bir dizi olmalı</source>
        <translation>&quot;items&quot; must be an array</translation>
    </message>
    <message>
        <source>%1, %2. öğe</source>
        <translation>%1, item %2</translation>
    </message>
    <message>
        <source>öğe</source>
        <translation>item</translation>
    </message>
    <message>
        <source>bilinmeyen öğe türü &quot;%1&quot;</source>
        <translation>unknown item type &quot;%1&quot;</translation>
    </message>
    <message>
        <source>bilinmeyen grafik &quot;%1&quot; (bilinen: &quot;%2&quot;)</source>
        <translation>unknown chart &quot;%1&quot; (known: &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; sayısal bir alan değil, toplamı alınamaz</source>
        <translation>&quot;%1&quot; is not a numeric field; it cannot be totalled</translation>
    </message>
    <message>
        <source>toplam, satır bandında kullanılamaz</source>
        <translation>a total cannot be used in the detail band</translation>
    </message>
    <message>
        <source>&quot;align&quot; &quot;left&quot;, &quot;center&quot; ya da &quot;right&quot; olmalı</source>
        <translation>&quot;align&quot; must be &quot;left&quot;, &quot;center&quot; or &quot;right&quot;</translation>
    </message>
    <message>
        <source>bilinmeyen sayı biçimi &quot;%1&quot;</source>
        <translation>unknown number format &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;frame&quot; &quot;none&quot;, &quot;box&quot;, &quot;top&quot; ya da &quot;bottom&quot; olmalı</source>
        <translation>&quot;frame&quot; must be &quot;none&quot;, &quot;box&quot;, &quot;top&quot; or &quot;bottom&quot;</translation>
    </message>
    <message>
        <source>Rapor başlığı</source>
        <translation>Report title</translation>
    </message>
    <message>
        <source>Sayfa başlığı</source>
        <translation>Page header</translation>
    </message>
    <message>
        <source>Sütun başlığı</source>
        <translation>Column header</translation>
    </message>
    <message>
        <source>Grup başlığı</source>
        <translation>Group header</translation>
    </message>
    <message>
        <source>Satır</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Grup altlığı</source>
        <translation>Group footer</translation>
    </message>
    <message>
        <source>Özet</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Sayfa altlığı</source>
        <translation>Page footer</translation>
    </message>
    <message>
        <source>Metin</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Alan</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Sayfa numarası</source>
        <translation>Page number</translation>
    </message>
    <message>
        <source>Sayfa sayısı</source>
        <translation>Page count</translation>
    </message>
    <message>
        <source>Tarih</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Toplam</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Grafik (hisse bazında net sonuç)</source>
        <translation>Chart (net result per stock)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; rapor düzeni okunamadı: %2.</source>
        <translation>Could not read the report layout &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; geçerli bir rapor düzeni değil: dosya çok büyük.</source>
        <translation>&quot;%1&quot; is not a valid report layout: the file is too large.</translation>
    </message>
    <message>
        <source>&quot;format&quot; değeri &quot;%1&quot; olmalı</source>
        <translation>&quot;format&quot; must be &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; alanı &quot;%2&quot; tablosunda yok</source>
        <translation>field &quot;%1&quot; is not in table &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>Önizleme</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Önizleme - %1</source>
        <translation>Preview - %1</translation>
    </message>
    <message>
        <source>Sayfa genişliği</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Tüm sayfa</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Yakınlaştırma</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>İlk sayfa</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Önceki sayfa</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Sayfa</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Sonraki sayfa</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Son sayfa</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Aranacak metin</source>
        <translation>Text to find</translation>
    </message>
    <message>
        <source>Bul</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Yazdır</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Aç</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Hazır rapor aç</source>
        <translation>Open prepared report</translation>
    </message>
    <message>
        <source>Kaydet</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Hazır raporu kaydet</source>
        <translation>Save prepared report</translation>
    </message>
    <message>
        <source>Dışa aktar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Yardım</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Kapat</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>İptal</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Rapor hazırlanıyor...</source>
        <translation>Preparing the report...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bulunamadı.</source>
        <translation>&quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>Yazdırılamadı: &quot;%1&quot; yazıcısı bulunamadı ya da kullanılamıyor.</source>
        <translation>Could not print: the printer &quot;%1&quot; was not found or cannot be used.</translation>
    </message>
    <message>
        <source>Yazdırılıyor...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>Yazdırma yarıda kaldı: yazıcı yeni sayfaya geçemedi.</source>
        <translation>Printing stopped: the printer could not start a new page.</translation>
    </message>
    <message>
        <source>Dışa aktarılıyor...</source>
        <translation>Exporting...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; için dışa aktarma biçimi bilinmiyor; dosya adı .pdf, .xlsx, .jpg, .html ya da .csv ile bitmeli.</source>
        <translation>No export format is known for &quot;%1&quot;; the file name must end in .pdf, .xlsx, .jpg, .html or .csv.</translation>
    </message>
    <message>
        <source>Hazır rapor (*.%1)</source>
        <translation>Prepared report (*.%1)</translation>
    </message>
    <message>
        <source>Önizleme

Yakınlaştırma: sayfa genişliği, tüm sayfa ya da yüzde.
|&lt;  &lt;  &gt;  &gt;|: ilk, önceki, sonraki, son sayfa; kutuya sayfa numarası da yazılabilir.
Bul: yazılan metni sayfalarda arar, bulunanları sarı ile gösterir; tekrar basınca sonrakine geçer.
Yazdır: yazıcıyı ve sayfaları seçip raporu yazdırır.
Aç / Kaydet: hazırlanmış raporu veritabanından bağımsız bir dosya olarak açar ya da saklar.
Dışa aktar: PDF, Excel, JPEG (her sayfa bir resim), HTML ya da CSV (; ile ayrılmış) dosyası yazar.</source>
        <translation>Preview

Zoom: page width, whole page or a percentage.
|&lt;  &lt;  &gt;  &gt;|: first, previous, next, last page; a page number can also be typed into the box.
Find: searches the pages for the text typed and marks what it finds in yellow; press again for the next one.
Print: choose the printer and the pages and print the report.
Open / Save: opens or keeps the prepared report as a file independent of the database.
Export: writes a PDF, Excel, JPEG (one picture per page), HTML or CSV (separated by ;) file.</translation>
    </message>
</context>
<context>
    <name>ReportWindows</name>
    <message>
        <source>Rapor düzeni aç</source>
        <translation>Open report layout</translation>
    </message>
    <message>
        <source>Rapor Dosyası (*.frf)</source>
        <translation>Report File (*.frf)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; dosyası bulunamadı.</source>
        <translation>File &quot;%1&quot; not found.</translation>
    </message>
</context>
<context>
    <name>RestoreBackupDialog</name>
    <message>
        <source>Yedekten Geri Yükle</source>
        <translation>Restore from Backup</translation>
    </message>
    <message>
        <source>Geri yüklenecek yedeği seçin. Şu anki kayıtlarınız önce ayrıca yedeklenir.</source>
        <translation>Choose the backup to restore. Your current records are backed up separately first.</translation>
    </message>
    <message>
        <source>Tarih</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Saat</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Boyut</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Geri Yükle</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Vazgeç</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>&quot;%1&quot; dosyası yazılamadı: &quot;%2&quot; bir klasör değil, dosya. Var olan bir klasör seçin.</source>
        <translation>Could not write &quot;%1&quot;: &quot;%2&quot; is a file, not a folder. Choose an existing folder.</translation>
    </message>
    <message>
        <source>bu adda dosya olmayan bir şey var</source>
        <translation>there is something other than a file of that name</translation>
    </message>
    <message>
        <source>&quot;%1&quot; dosyası yazılamadı: %2. Hedef dosya değiştirilmedi. %3</source>
        <translation>Could not write &quot;%1&quot;: %2. The target file was not changed. %3</translation>
    </message>
    <message>
        <source>Diskte yer açıp yeniden deneyin.</source>
        <translation>Free some space on the disk and try again.</translation>
    </message>
    <message>
        <source>bu adda bir klasör var</source>
        <translation>there is a folder of that name</translation>
    </message>
    <message>
        <source>Başka bir dosya adı seçin.</source>
        <translation>Choose another file name.</translation>
    </message>
    <message>
        <source>yolun bir parçası klasör değil, dosya</source>
        <translation>part of the path is a file, not a folder</translation>
    </message>
    <message>
        <source>Var olan bir klasör seçin.</source>
        <translation>Choose an existing folder.</translation>
    </message>
    <message>
        <source>disk salt okunur</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>Yazılabilir bir klasör seçin.</source>
        <translation>Choose a folder that can be written to.</translation>
    </message>
    <message>
        <source>Yazma izniniz olan bir klasör seçin.</source>
        <translation>Choose a folder you are allowed to write to.</translation>
    </message>
    <message>
        <source>klasör bu arada kaldırıldı</source>
        <translation>the folder was removed meanwhile</translation>
    </message>
    <message>
        <source>disk okunup yazılamıyor (giriş/çıkış hatası)</source>
        <translation>the disk cannot be read or written (input/output error)</translation>
    </message>
    <message>
        <source>Diski denetleyin ya da başka bir diske yazın.</source>
        <translation>Check the disk or write to another one.</translation>
    </message>
    <message>
        <source>yazma sırasında bilinmeyen bir hata oldu</source>
        <translation>an unknown error occurred while writing</translation>
    </message>
    <message>
        <source>Yeniden deneyin ya da başka bir klasör seçin.</source>
        <translation>Try again or choose another folder.</translation>
    </message>
    <message>
        <source>diskte yer kalmadı</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>&quot;%1&quot; dosyası yazılamadı: &quot;%2&quot; klasörü yok.</source>
        <translation>Could not write &quot;%1&quot;: the folder &quot;%2&quot; does not exist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; dosyası yazılamadı: &quot;%2&quot; klasörüne yazma izni yok.</source>
        <translation>Could not write &quot;%1&quot;: no permission to write to the folder &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>yazma izni yok</source>
        <translation>no write permission</translation>
    </message>
    <message>
        <source>sistem hatası %1</source>
        <translation>system error %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; dosyası yazılamadı: bu adda bir dosya var; ona dokunulmadı.</source>
        <translation>Could not write &quot;%1&quot;: a file of that name exists; it was left alone.</translation>
    </message>
</context>
<context>
    <name>SaleForm</name>
    <message>
        <source>Hisse Satış İşlemi</source>
        <translation>Stock Sale</translation>
    </message>
    <message>
        <source>Hisse Satış</source>
        <translation>Stock Sale</translation>
    </message>
    <message>
        <source>Hisse Sahibi:</source>
        <translation>Owner:</translation>
    </message>
    <message>
        <source>Hisse Adı:</source>
        <translation>Stock:</translation>
    </message>
    <message>
        <source>SatışTarihi:</source>
        <translation>Sale date:</translation>
    </message>
    <message>
        <source>Satış Lot Fiyatı:</source>
        <translation>Sale lot price:</translation>
    </message>
    <message>
        <source>Satış Komisyon:</source>
        <translation>Sale commission:</translation>
    </message>
    <message>
        <source>Satılan Lot Adeti:</source>
        <translation>Lots sold:</translation>
    </message>
    <message>
        <source> % Stopaj:</source>
        <translation> % Withholding tax:</translation>
    </message>
    <message>
        <source>Komisyonsuz Tutar:</source>
        <translation>Amount excl. commission:</translation>
    </message>
    <message>
        <source>Komisyonlu Tutar:</source>
        <translation>Amount incl. commission:</translation>
    </message>
    <message>
        <source>Stopaj:</source>
        <translation>Withholding tax:</translation>
    </message>
    <message>
        <source>Net Kar:</source>
        <translation>Net profit:</translation>
    </message>
    <message>
        <source>Alışlar</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>&amp;Kaydet</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Vazgeç</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Girilen stopaj değeri sabit stopajdan farklı
Yeni stopaj değeri kayıt edilsinmi?</source>
        <translation>The withholding tax entered differs from the fixed rate.
Save the new withholding tax rate?</translation>
    </message>
    <message>
        <source>Yeterli lotunuz yok.</source>
        <translation>You do not have enough lots.</translation>
    </message>
</context>
<context>
    <name>Sales</name>
    <message>
        <source>Satılan lot adedi boş; lot adedi bir tam sayı olmalıdır.</source>
        <translation>The number of lots sold is empty; it must be a whole number.</translation>
    </message>
    <message>
        <source>Stopaj oranı boş. Lütfen bir oran yazın (örneğin 10).</source>
        <translation>The withholding tax rate is empty. Please enter a rate (for example 10).</translation>
    </message>
    <message>
        <source>Hisse adı boş. Lütfen listeden bir hisse seçin.</source>
        <translation>The stock is empty. Please choose a stock from the list.</translation>
    </message>
    <message>
        <source>Satışın yapıldığı alış kaydı (no %1) bulunamadı.</source>
        <translation>The purchase record this sale was made from (no. %1) was not found.</translation>
    </message>
    <message>
        <source>Satış kaydı (no %1) bulunamadı.</source>
        <translation>Sale record (no. %1) not found.</translation>
    </message>
    <message>
        <source>Silinecek satış kaydı (no %1) bulunamadı.</source>
        <translation>The sale record to delete (no. %1) was not found.</translation>
    </message>
    <message>
        <source>Silinecek satış kaydı yok.</source>
        <translation>There is no sale record to delete.</translation>
    </message>
</context>
<context>
    <name>SalesLedger</name>
    <message>
        <source>Satış İşlemleri</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>      &amp;Ekle     </source>
        <translation>      &amp;Add     </translation>
    </message>
    <message>
        <source>İ&amp;ncele</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Kapat</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Hisse Adı</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Satış Tarihi</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Lot Fiyatı</source>
        <translation>Lot price</translation>
    </message>
    <message>
        <source>Komisyon</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Lot Adet</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>Kom.suz Tutar</source>
        <translation>Excl. comm.</translation>
    </message>
    <message>
        <source>Tutar</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>İşlemi silmek istediğinize eminminisiniz?</source>
        <translation>Are you sure you want to delete this transaction?</translation>
    </message>
    <message>
        <source>Kayıt silinsin mi?</source>
        <translation>Delete this record?</translation>
    </message>
</context>
<context>
    <name>Schema</name>
    <message>
        <source>Kom.suz Tutar</source>
        <translation>Amount excl. comm.</translation>
    </message>
    <message>
        <source>Tutar</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Stopaj Değeri %:</source>
        <translation>Withholding tax %:</translation>
    </message>
    <message>
        <source>Hisse Sahip Bilgileri:</source>
        <translation>Owner:</translation>
    </message>
    <message>
        <source>Hesap Durumu:</source>
        <translation>Account balance:</translation>
    </message>
    <message>
        <source>Açıklama</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Komisyon</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Hisse Adı</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>A. Fiyat</source>
        <translation>Buy price</translation>
    </message>
    <message>
        <source>S. Fiyat</source>
        <translation>Sell price</translation>
    </message>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Alış Tarihi</source>
        <translation>Purchase date</translation>
    </message>
    <message>
        <source>Lot Fiyatı</source>
        <translation>Lot price</translation>
    </message>
    <message>
        <source>Lot Adeti</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>Satıldı:</source>
        <translation>Sold:</translation>
    </message>
    <message>
        <source>Satış Tarihi</source>
        <translation>Sale date</translation>
    </message>
    <message>
        <source>Tarih</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Kapanış Fiyatı</source>
        <translation>Closing Price</translation>
    </message>
    <message>
        <source>Tür</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Temettü Stopajı %:</source>
        <translation>Dividend Withholding %:</translation>
    </message>
</context>
<context>
    <name>Signature</name>
    <message>
        <source>Şifreleme kitaplığı başlatılamadı.</source>
        <translation>Could not start the cryptography library.</translation>
    </message>
    <message>
        <source>imza dosyası bozuk.</source>
        <translation>the signature file is damaged.</translation>
    </message>
    <message>
        <source>imzanın güvenilir açıklaması program, dosya, sürüm ve boyut bilgisini doğru taşımıyor.</source>
        <translation>the trusted comment of the signature does not carry the program, file, version and size correctly.</translation>
    </message>
    <message>
        <source>Yayıncı anahtarı geçersiz: minisign açık anahtarının &quot;RW&quot; ile başlayan satırı olmalı.</source>
        <translation>Invalid publisher key: it must be the line of the minisign public key that starts with &quot;RW&quot;.</translation>
    </message>
    <message>
        <source>imza eski (özetsiz) minisign biçiminde; yalnız özetli imza kabul edilir.</source>
        <translation>the signature is in the old (unhashed) minisign form; only hashed signatures are accepted.</translation>
    </message>
    <message>
        <source>imza bilinmeyen bir algoritmayla atılmış.</source>
        <translation>the signature uses an unknown algorithm.</translation>
    </message>
    <message>
        <source>dosya başka bir anahtarla imzalanmış (anahtar %1, beklenen %2).</source>
        <translation>the file was signed with another key (key %1, expected %2).</translation>
    </message>
    <message>
        <source>imzanın güvenilir açıklaması doğrulanamadı.</source>
        <translation>the trusted comment of the signature could not be verified.</translation>
    </message>
    <message>
        <source>imza başka bir program için (%1).</source>
        <translation>the signature is for another program (%1).</translation>
    </message>
    <message>
        <source>imza başka bir dosya için (%1).</source>
        <translation>the signature is for another file (%1).</translation>
    </message>
    <message>
        <source>sürüm %1, kurulu sürüm %2&apos;den yeni değil.</source>
        <translation>version %1 is not newer than the installed version %2.</translation>
    </message>
    <message>
        <source>indirilen dosya okunamadı: %1</source>
        <translation>could not read the downloaded file: %1</translation>
    </message>
    <message>
        <source>dosya eksik indirilmiş (%1 / %2 bayt).</source>
        <translation>the file was downloaded incompletely (%1 / %2 bytes).</translation>
    </message>
    <message>
        <source>dosya imzalanan boyuttan uzun (%1 / %2 bayt).</source>
        <translation>the file is longer than the signed size (%1 / %2 bytes).</translation>
    </message>
    <message>
        <source>dosyanın imzası tutmuyor; dosya değiştirilmiş.</source>
        <translation>the signature does not match; the file has been altered.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Yeni Veritabanı</source>
        <translation>New Database</translation>
    </message>
    <message>
        <source>Veri klasörünüzde henüz bir Velmor veritabanı yok:
%1

Burada yeni, boş bir veritabanı oluşturulsun mu?</source>
        <translation>There is no Velmor database in your data folder yet:
%1

Create a new, empty database here?</translation>
    </message>
    <message>
        <source>Veritabanının yedeği alınamadı:
%1

Yedek almadan devam edilsin mi?</source>
        <translation>Could not back up the database:
%1

Continue without a backup?</translation>
    </message>
    <message>
        <source>Veri klasörü oluşturulamadı: %1</source>
        <translation>Could not create the data folder: %1</translation>
    </message>
</context>
<context>
    <name>StocksWindow</name>
    <message>
        <source>Hisseler1</source>
        <translation>Stocks</translation>
    </message>
    <message>
        <source>&amp;Yeni Ekle</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Sil</source>
        <translation>&amp;Del</translation>
    </message>
    <message>
        <source>&amp;Tamam</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Hisse Adı</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Açıklama</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>Lots</translation>
    </message>
    <message>
        <source>A. Fiyat</source>
        <translation>Buy price</translation>
    </message>
    <message>
        <source>S. Fiyat</source>
        <translation>Sell price</translation>
    </message>
    <message>
        <source>Hisse Silinecek Eminmisiniz?</source>
        <translation>The stock will be deleted. Are you sure?</translation>
    </message>
</context>
<context>
    <name>TableCursor</name>
    <message>
        <source>&quot;%1&quot; alanı metin değil.</source>
        <translation>Field &quot;%1&quot; is not text.</translation>
    </message>
    <message>
        <source>Kayıt kaydedilemedi: &quot;%1&quot; tablosundaki bu kayıt siz düzenlerken başka bir yerde değiştirilmiş ya da silinmiş. Kayıt yeniden okundu; değişikliği tekrar yapın.</source>
        <translation>The record could not be saved: while you were editing it, this record in table &quot;%1&quot; was changed or deleted elsewhere. The record has been read again; please make your change again.</translation>
    </message>
    <message>
        <source>Kayıt silinemedi: &quot;%1&quot; tablosundaki bu kayıt başka bir yerde değiştirilmiş ya da silinmiş. Kayıt yeniden okundu.</source>
        <translation>The record could not be deleted: this record in table &quot;%1&quot; was changed or deleted elsewhere. The record has been read again.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; içinde &quot;%2&quot; alanı yok.</source>
        <translation>&quot;%1&quot; has no field &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Hesaplanan alanların işleyicisi kayıtlı alan yazamaz: %1</source>
        <translation>The calculated-field handler cannot write a stored field: %1</translation>
    </message>
    <message>
        <source>Kayıt düzenleme ya da ekleme durumunda değil: %1</source>
        <translation>The record is not being edited or inserted: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; en fazla %2 karakter olabilir; yazılan metin %3 karakter.</source>
        <translation>&quot;%1&quot; can hold at most %2 characters; the text entered has %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; için değer aralık dışında: %2</source>
        <translation>Value out of range for &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; için lot adedi aralık dışında.</source>
        <translation>Number of lots out of range for &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; için oran geçerli bir sayı değil.</source>
        <translation>The rate for &quot;%1&quot; is not a valid number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; geçerli bir tam sayı değil.</source>
        <translation>&quot;%1&quot; is not a valid whole number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; evet/hayır değeri değil.</source>
        <translation>&quot;%1&quot; is not a yes/no value.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir tarih alanı.</source>
        <translation>&quot;%1&quot; is a date field.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; evet/hayır alanı değil.</source>
        <translation>&quot;%1&quot; is not a yes/no field.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir tarih alanı değil.</source>
        <translation>&quot;%1&quot; is not a date field.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tam sayı olmalıdır.</source>
        <translation>&quot;%1&quot; must be a whole number.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; alanına sayı yazılamaz.</source>
        <translation>A number cannot be written to field &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tam sayı olmalıdır: %2</source>
        <translation>&quot;%1&quot; must be a whole number: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; alanına tutar yazılamaz.</source>
        <translation>An amount cannot be written to field &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; alanı &quot;%2&quot; alanına kopyalanamaz.</source>
        <translation>Field &quot;%1&quot; cannot be copied to field &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Kayıt eklenemedi: %1</source>
        <translation>Could not add the record: %1</translation>
    </message>
    <message>
        <source>Kayıt numarası alınamadı: %1</source>
        <translation>Could not get a record number: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; tablosunda &quot;%2&quot; alanı yok.</source>
        <translation>Table &quot;%1&quot; has no field &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Silinecek kayıt yok: &quot;%1&quot; boş.</source>
        <translation>There is no record to delete: &quot;%1&quot; is empty.</translation>
    </message>
    <message>
        <source>Hesaplanan alan değiştirilemez: %1</source>
        <translation>A calculated field cannot be changed: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; alanını veritabanı numaralar; değiştirilemez.</source>
        <translation>The database numbers the field &quot;%1&quot;; it cannot be changed.</translation>
    </message>
    <message>
        <source>Tarihler metin olarak, geçerli bir gün ve YYYY-AA-GG ya da YYYY-AA-GG SS:DD:SS biçiminde saklanır.</source>
        <translation>Dates are stored as text, a real calendar day in the form YYYY-MM-DD or YYYY-MM-DD HH:MM:SS.</translation>
    </message>
    <message>
        <source>Bu sütunun PostgreSQL türü %1 olmalı.</source>
        <translation>This column&apos;s PostgreSQL type must be %1.</translation>
    </message>
    <message>
        <source>Tutarlar TL&apos;nin 1/10000&apos;i cinsinden tam sayı (INTEGER) olarak saklanır: 31,10 TL 311000 olarak yazılır.</source>
        <translation>Amounts are stored as whole numbers (INTEGER) of 1/10000 TL: 31.10 TL is written as 311000.</translation>
    </message>
    <message>
        <source>Lot adetleri tam sayı (INTEGER) olarak saklanır; kesirli lot olamaz.</source>
        <translation>Lot counts are stored as whole numbers (INTEGER); there is no fraction of a lot.</translation>
    </message>
    <message>
        <source>Oranlar sayı (REAL) olarak saklanır.</source>
        <translation>Rates are stored as numbers (REAL).</translation>
    </message>
    <message>
        <source>Bu sütun 0 (hayır) ya da 1 (evet) tutar.</source>
        <translation>This column holds 0 (no) or 1 (yes).</translation>
    </message>
    <message>
        <source>Bu sütun metin (TEXT) tutar.</source>
        <translation>This column holds text (TEXT).</translation>
    </message>
    <message>
        <source>Bu sütun tam sayı (INTEGER) tutar.</source>
        <translation>This column holds whole numbers (INTEGER).</translation>
    </message>
    <message>
        <source>Veritabanındaki bir değer okunamadı (%1): &quot;%2&quot; tablosu, %3 = %4 olan satır, &quot;%5&quot; sütunu: %6 (%7).
%8
Değeri başka bir programla düzeltin ya da satırı silin; Velmor böyle bir değeri dönüştürmez.</source>
        <translation>A value in the database cannot be read (%1): table &quot;%2&quot;, the row with %3 = %4, column &quot;%5&quot;: %6 (%7).
%8
Correct the value or delete the row with another program; Velmor does not convert such a value.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; bir evet/hayır sütunu değil.</source>
        <translation>&quot;%1&quot; is not a yes/no column.</translation>
    </message>
</context>
<context>
    <name>UpdaterSettings</name>
    <message>
        <source>%1: server/port geçerli bir kapı numarası değil.</source>
        <translation>%1: server/port is not a valid port number.</translation>
    </message>
    <message>
        <source>%1: güncelleme sunucusunun adı (server/host) yazılı değil.</source>
        <translation>%1: the update server&apos;s name (server/host) is missing.</translation>
    </message>
    <message>
        <source>%1: yayıncının açık anahtarı (publisher/key) yazılı değil.</source>
        <translation>%1: the publisher&apos;s public key (publisher/key) is missing.</translation>
    </message>
    <message>
        <source>%1: kurulu sürüm (installed/version) geçerli değil.</source>
        <translation>%1: the installed version (installed/version) is not valid.</translation>
    </message>
    <message>
        <source>%1 dosyasını başka kullanıcılar da okuyabiliyor; FTP parolası bu dosyadan okunmaz. Parola yazılı ayar dosyası kullanıcı klasörünüzün (%2) içinde durmalı.</source>
        <translation>Other users can read %1; the FTP password is not read from this file. A settings file holding the password must lie inside your user folder (%2).</translation>
    </message>
    <message>
        <source>%1 dosyasını başka kullanıcılar da okuyabiliyor; FTP parolası bu dosyadan okunmaz. Dosyayı yalnız sahibi okuyabilmeli (chmod 600).</source>
        <translation>Other users can read %1; the FTP password is not read from this file. Only its owner may be able to read it (chmod 600).</translation>
    </message>
    <message>
        <source>Kurulu sürüm %1 dosyasına yazılamadı.</source>
        <translation>Could not write the installed version to %1.</translation>
    </message>
    <message>
        <source>%1: server/file yalnız bir dosya adı olabilir (&quot;%2&quot;): klasör ayırıcısı (/, \, :), &quot;..&quot; ya da denetim karakteri içeremez. Dosya sunucudaki downloads/updates klasöründen alınır; örneğin file=%3 yazın.</source>
        <translation>%1: server/file can only be a file name (&quot;%2&quot;): it cannot hold a folder separator (/, \, :), &quot;..&quot; or a control character. The file is taken from the downloads/updates folder on the server; write for instance file=%3.</translation>
    </message>
    <message>
        <source>Güncelleme ayarları bulunamadı: %1 yok.

Güncelleme için bu dosyayı programın klasöründe oluşturun: [server] bölümünde güncelleme sunucusunun adı (host), kullanıcı adı (user) ve parolası (password), [publisher] bölümünde yayıncının açık anahtarı (key) yazılı olmalı. Bu bilgileri programı aldığınız yerden isteyin.</source>
        <translation>Update settings not found: %1 does not exist.

To update, create this file in the program&apos;s folder: the [server] section must give the update server&apos;s name (host), the user name (user) and the password (password), the [publisher] section the publisher&apos;s public key (key). Ask for these where you got the program.</translation>
    </message>
</context>
<context>
    <name>UpdaterWindow</name>
    <message>
        <source>Velmor hâlâ açık; açıkken yeni programla değiştirilemez.
Velmor&apos;u kapatıp Evet&apos;e basın. Hayır, güncellemeyi kurmadan bırakır.</source>
        <translation>Velmor is still open; it cannot be replaced by the new program while it runs.
Close Velmor, then press Yes. No leaves the update uninstalled.</translation>
    </message>
    <message>
        <source>Güncelle  v.1.0</source>
        <translation>Updater  v.1.0</translation>
    </message>
    <message>
        <source>Bu işlem Internet bağlantı hızına göre bir kaç dakika sürebilir.</source>
        <translation>This may take a few minutes on a slow connection.</translation>
    </message>
    <message>
        <source>Yazılım en son sürümü kontrol edilip Güncellenecektir. </source>
        <translation>The latest version will be checked and installed. </translation>
    </message>
    <message>
        <source>Yazılım güncelleme işlemi  tamamlandığında yeniden çalıştıralacak.</source>
        <translation>The program restarts when the update is complete.</translation>
    </message>
    <message>
        <source>Bağlanılan Yer:</source>
        <translation>Connected to:</translation>
    </message>
    <message>
        <source>Gelen Mesaj</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Yükleniyor...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>Bağlan</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>İptal</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Güncellemeleri Başlat</source>
        <translation>Start Update</translation>
    </message>
    <message>
        <source>Bağlanıyor!</source>
        <translation>Connecting!</translation>
    </message>
    <message>
        <source>Bağlandı</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Yükleme başladı</source>
        <translation>Download started</translation>
    </message>
    <message>
        <source>%1 yazılamadı: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>Yükleme Tamamlandı
 Program yeniden çalıştırılacak!</source>
        <translation>Download complete
 The program will be restarted!</translation>
    </message>
    <message>
        <source>Güncelleme reddedildi: %1
İndirilen dosya silindi; kurulu program değiştirilmedi.</source>
        <translation>Update refused: %1
The downloaded file was deleted; the installed program was not changed.</translation>
    </message>
    <message>
        <source>Güncelle </source>
        <translation>Updater </translation>
    </message>
    <message>
        <source>İşlem iptal edildi.
Güncelleme sonlandırılacak.</source>
        <translation>The operation was cancelled.
The update will end.</translation>
    </message>
    <message>
        <source>Kelvano Güncelle 
Versiyon 1.0.0.2 
© Kelvano. Tüm hakları saklıdır.</source>
        <translation>Kelvano Updater 
Version 1.0.0.2 
© Kelvano. All rights reserved.</translation>
    </message>
    <message>
        <source>İşlem Tamamlandı.</source>
        <translation>Operation complete.</translation>
    </message>
    <message>
        <source>Hata:</source>
        <translation>Error:</translation>
    </message>
    <message>
        <source>Koptu</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>Doğrulama Gerekli</source>
        <translation>Authentication required</translation>
    </message>
    <message>
        <source>Gelen:</source>
        <translation>Bytes:</translation>
    </message>
    <message>
        <source>Kurulu program değiştirilmedi.</source>
        <translation>The installed program was not changed.</translation>
    </message>
    <message>
        <source>Program dosyası indirilmedi; kurulu program değiştirilmedi.</source>
        <translation>The program file was not downloaded; the installed program was not changed.</translation>
    </message>
    <message>
        <source>Güncelleme reddedildi: %1 imza dosyası %2 bayttan uzun; indirme durduruldu.</source>
        <translation>Update refused: the signature file %1 is longer than %2 bytes; the download was stopped.</translation>
    </message>
    <message>
        <source>Güncelleme reddedildi: imza dosyası alınamadı.</source>
        <translation>Update refused: the signature file could not be downloaded.</translation>
    </message>
    <message>
        <source>Güncelleme reddedildi: %1</source>
        <translation>Update refused: %1</translation>
    </message>
    <message>
        <source>İndirilen kısım silindi; kurulu program değiştirilmedi.</source>
        <translation>The part downloaded was deleted; the installed program was not changed.</translation>
    </message>
    <message>
        <source>Güncelleme reddedildi: sunucudaki %1 dosyası imzalanan boyuttan (%2 bayt) uzun; indirme durduruldu.</source>
        <translation>Update refused: the file %1 on the server is longer than its signed size (%2 bytes); the download was stopped.</translation>
    </message>
    <message>
        <source>oturum açılamadı</source>
        <translation>could not log in</translation>
    </message>
    <message>
        <source>güncelleme klasörüne geçilemedi</source>
        <translation>could not change to the update folder</translation>
    </message>
    <message>
        <source>aktarım türü ayarlanamadı</source>
        <translation>could not set the transfer type</translation>
    </message>
    <message>
        <source>imza dosyası indirilemedi</source>
        <translation>the signature file could not be downloaded</translation>
    </message>
    <message>
        <source>program dosyası indirilemedi</source>
        <translation>the program file could not be downloaded</translation>
    </message>
    <message>
        <source>Sunucu oturum açmayı reddetti: kullanıcı adı ya da parola kabul edilmedi. %1 dosyasında [server] bölümündeki user ve password değerlerini denetleyin.</source>
        <translation>The server refused the log-in: the user name or the password was not accepted. Check user and password in the [server] section of %1.</translation>
    </message>
    <message>
        <source>Sunucuyla bağlantı koptu; %1.</source>
        <translation>The connection to the server was lost; %1.</translation>
    </message>
    <message>
        <source>Sunucuda güncelleme klasörü %1 bulunamadı.</source>
        <translation>The update folder %1 was not found on the server.</translation>
    </message>
    <message>
        <source>%1 dosyası sunucuda bulunamadı (%2 klasöründe).</source>
        <translation>The file %1 was not found on the server (in the folder %2).</translation>
    </message>
    <message>
        <source>Sunucu isteği reddetti; %1.</source>
        <translation>The server refused the request; %1.</translation>
    </message>
    <message>
        <source>Sunucunun yanıtı: %1</source>
        <translation>The server&apos;s answer: %1</translation>
    </message>
    <message>
        <source>Bağlanamadı</source>
        <translation>Not connected</translation>
    </message>
</context>
<context>
    <name>YearSummary</name>
    <message>
        <source>Hisse Sahibi</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Hisse</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Satış</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>Satılan Lot</source>
        <translation>Lots Sold</translation>
    </message>
    <message>
        <source>Satış Tutarı</source>
        <translation>Sale Amount</translation>
    </message>
    <message>
        <source>Maliyet</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Sonuç</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Stopaj</source>
        <translation>Withholding</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Temettü Brüt</source>
        <translation>Dividend Gross</translation>
    </message>
    <message>
        <source>Temettü Stopajı</source>
        <translation>Dividend Withh.</translation>
    </message>
    <message>
        <source>Temettü Net</source>
        <translation>Dividend Net</translation>
    </message>
    <message>
        <source>Açıklama</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Toplam: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>GENEL TOPLAM</source>
        <translation>GRAND TOTAL</translation>
    </message>
    <message>
        <source>Bedelsiz ve bölünmeler:</source>
        <translation>Bonus issues and splits:</translation>
    </message>
    <message>
        <source>%1 %2 %3: %4 lot → %5 lot</source>
        <translation>%1 %2 %3: %4 lots → %5 lots</translation>
    </message>
    <message>
        <source> (%1 lot tam olmadığı için verilmedi)</source>
        <translation> (%1 lots not given, not being whole)</translation>
    </message>
    <message>
        <source>Yıllık Özet</source>
        <translation>Year Summary</translation>
    </message>
    <message>
        <source>Yıllık Özet %1</source>
        <translation>Year Summary %1</translation>
    </message>
    <message>
        <source> (hisse sahibi: %1)</source>
        <translation> (owner: %1)</translation>
    </message>
    <message>
        <source>Tarih: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>Sayfa %1</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>YearSummaryWindow</name>
    <message>
        <source>Yıllık Özet</source>
        <translation>Year Summary</translation>
    </message>
    <message>
        <source>&amp;Göster</source>
        <translation>&amp;Show</translation>
    </message>
    <message>
        <source>Ö&amp;nizle / Yazdır...</source>
        <translation>&amp;Preview / Print...</translation>
    </message>
    <message>
        <source>&amp;Yıl:</source>
        <translation>&amp;Year:</translation>
    </message>
    <message>
        <source>Hisse &amp;Sahibi:</source>
        <translation>&amp;Owner:</translation>
    </message>
</context>
</TS>
