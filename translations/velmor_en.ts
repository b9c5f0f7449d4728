<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="tr_TR">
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
</context>
<context>
    <name>Connection</name>
    <message>
        <source>Veritabanı açılamadı: %1 (%2)</source>
        <translation>Could not open the database: %1 (%2)</translation>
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
        <source>Veritabanındaki tarih okunamadı: "%1"</source>
        <translation>Could not read the date in the database: "%1"</translation>
    </message>
    <message>
        <source>Veritabanındaki "%1" değeri tam sayı olmalıydı.</source>
        <translation>The value "%1" in the database should be a whole number.</translation>
    </message>
    <message>
        <source>Veritabanı başka bir program tarafından kilitlenmiş; işlem yapılamadı. (%1)</source>
        <translation>The database is locked by another program; the operation could not be carried out. (%1)</translation>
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
        <source>Veritabanı adresinde parola olamaz; parolayı ~/.pgpass dosyasına yazın.</source>
        <translation>The database address must not contain a password; put the password in ~/.pgpass.</translation>
    </message>
    <message>
        <source>Veritabanına bağlanılamadı (%1): %2</source>
        <translation>Could not connect to the database (%1): %2</translation>
    </message>
</context>
<context>
    <name>FieldDataLink</name>
    <message>
        <source>"%1" içinde "%2" alanı yok.</source>
        <translation>"%1" has no field "%2".</translation>
    </message>
</context>
<context>
    <name>FieldText</name>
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
    <name>Filter</name>
    <message>
        <source>Süzgeç ifadesi geçersiz ("%1"): %2</source>
        <translation>Invalid filter expression ("%1"): %2</translation>
    </message>
    <message>
        <source>sütun adı bekleniyordu</source>
        <translation>column name expected</translation>
    </message>
    <message>
        <source>"%1" tablosunda "%2" sütunu yok</source>
        <translation>table "%1" has no column "%2"</translation>
    </message>
    <message>
        <source>karşılaştırma işleci bekleniyordu</source>
        <translation>comparison operator expected</translation>
    </message>
    <message>
        <source>"%1" sütunu metin değil</source>
        <translation>column "%1" is not text</translation>
    </message>
    <message>
        <source>"%1" sütunu evet/hayır değil</source>
        <translation>column "%1" is not yes/no</translation>
    </message>
    <message>
        <source>değer bekleniyordu</source>
        <translation>value expected</translation>
    </message>
    <message>
        <source>"%1" bir sayı değil</source>
        <translation>"%1" is not a number</translation>
    </message>
    <message>
        <source>"%1" sütunu sayı değil</source>
        <translation>column "%1" is not a number</translation>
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
</context>
<context>
    <name>FtpReply</name>
    <message>
        <source>Sunucudan FTP yanıtı olmayan bir satır geldi.</source>
        <translation>The server sent a line that is not an FTP reply.</translation>
    </message>
    <message>
        <source>Sunucunun yanıt satırı çok uzun.</source>
        <translation>The server's reply line is too long.</translation>
    </message>
    <message>
        <source>Sunucunun çok satırlı yanıtı bitmiyor.</source>
        <translation>The server's multi-line reply does not end.</translation>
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
        <source>%1 dosyasındaki %2 tablosu %3 satır bildiriyor ama %4 satır okunabildi; dosya bozuk olabilir (Access'te "Veritabanını Sıkıştır ve Onar" ile onarıp yeniden deneyin).</source>
        <translation>Table %2 in %1 reports %3 rows but only %4 could be read; the file may be damaged (repair it in Access with "Compact and Repair Database" and try again).</translation>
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
        <source>Geçici veritabanı dosyası oluşturulamadı: %1 (%2)</source>
        <translation>Could not create a temporary database file: %1 (%2)</translation>
    </message>
    <message>
        <source>Veritabanı dosyası yazılamadı (ya da bu arada oluşturuldu): %1</source>
        <translation>Could not write the database file (or it was created in the meantime): %1</translation>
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
        <source>"%1" bir sayı değil.</source>
        <translation>"%1" is not a number.</translation>
    </message>
    <message>
        <source>%1 değeri çok büyük.</source>
        <translation>the value %1 is too large.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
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
        <source>"%1" geçerli bir tutar değil.</source>
        <translation>"%1" is not a valid amount.</translation>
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
    <message>
        <source>Veritabanı dosyası yazılamadı: %1</source>
        <translation>Could not write the database file: %1</translation>
    </message>
</context>
<context>
    <name>Portfolio</name>
    <message>
        <source>Veritabanında "%1" tablosu bulunamadı (%2).</source>
        <translation>Table "%1" not found in the database (%2).</translation>
    </message>
    <message>
        <source>"%1" tablosunda "%2" sütunu bulunamadı (%3).</source>
        <translation>Column "%2" not found in table "%1" (%3).</translation>
    </message>
</context>
<context>
    <name>ProgramFiles</name>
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
        <source>%1 yazılamadı: %2. Dosya değiştirilmedi.</source>
        <translation>Could not write %1: %2. The file was not changed.</translation>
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
    <name>Purchases</name>
    <message>
        <source>Hisse adı seçilmedi. Lütfen listeden bir hisse seçin.</source>
        <translation>No stock selected. Please choose a stock from the list.</translation>
    </message>
    <message>
        <source>"%1" hisse listesinde yok. Önce Hisse Tanımları'na ekleyin.</source>
        <translation>"%1" is not in the stock list. Add it under Stock Definitions first.</translation>
    </message>
    <message>
        <source>Lot adedi sıfırdan küçük olamaz.</source>
        <translation>The number of lots cannot be negative.</translation>
    </message>
    <message>
        <source>Silinecek alış kaydı yok.</source>
        <translation>There is no purchase record to delete.</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>dosya başka bir programca kilitli</source>
        <translation>the file is locked by another program</translation>
    </message>
    <message>
        <source>ayarlar yazılamadı</source>
        <translation>the settings could not be written</translation>
    </message>
</context>
<context>
    <name>Sales</name>
    <message>
        <source>Stopaj oranı boş. Lütfen bir oran yazın (örneğin 10).</source>
        <translation>The withholding tax rate is empty. Please enter a rate (for example 10).</translation>
    </message>
    <message>
        <source>Hisse adı boş. Lütfen listeden bir hisse seçin.</source>
        <translation>The stock is empty. Please choose a stock from the list.</translation>
    </message>
    <message>
        <source>"%1" hisse listesinde yok. Önce Hisse Tanımları'na ekleyin.</source>
        <translation>"%1" is not in the stock list. Add it under Stock Definitions first.</translation>
    </message>
    <message>
        <source>Satışın yapıldığı alış kaydı (no %1) bulunamadı.</source>
        <translation>The purchase record this sale was made from (no. %1) was not found.</translation>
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
        <source>Yayıncı anahtarı geçersiz: minisign açık anahtarının "RW" ile başlayan satırı olmalı.</source>
        <translation>Invalid publisher key: it must be the line of the minisign public key that starts with "RW".</translation>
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
        <source>sürüm %1, kurulu sürüm %2'den yeni değil.</source>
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
    <name>TAlisForm1</name>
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
        <source>Kaydet</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Vazgeç</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TAlisIslem1</name>
    <message>
        <source>Alış İşlemleri</source>
        <translation>Purchases</translation>
    </message>
    <message>
        <source>Ekle</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>      İncele     </source>
        <translation>      View     </translation>
    </message>
    <message>
        <source>Sil</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Kapat</source>
        <translation>Close</translation>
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
        <translation>Purchase date</translation>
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
        <translation>Amount excl. comm.</translation>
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
    <name>TGuncelle1</name>
    <message>
        <source>Güncelle  v.1.0</source>
        <translation>Updater  v.1.0</translation>
    </message>
    <message>
        <source>Bu işlem Internet bağlantı hızına göre bir kaç dakika sürebilir.</source>
        <translation>Depending on your Internet connection this may take a few minutes.</translation>
    </message>
    <message>
        <source>Yazılım en son sürümü kontrol edilip Güncellenecektir. </source>
        <translation>The software will be checked for the latest version and updated. </translation>
    </message>
    <message>
        <source>Yazılım güncelleme işlemi  tamamlandığında yeniden çalıştıralacak.</source>
        <translation>The software will be restarted when the update is complete.</translation>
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
        <source>imza dosyası alınamadı: %1</source>
        <translation>could not download the signature file: %1</translation>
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
</context>
<context>
    <name>THisseSec1</name>
    <message>
        <source>HisseSec1</source>
        <translation>Choose Purchase</translation>
    </message>
    <message>
        <source>Seç</source>
        <translation>Select</translation>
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
    <name>THisseler1</name>
    <message>
        <source>Hisseler1</source>
        <translation>Stocks</translation>
    </message>
    <message>
        <source>Yeni Ekle</source>
        <translation>Add New</translation>
    </message>
    <message>
        <source>Sil</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Tamam</source>
        <translation>OK</translation>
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
    <name>TSatisForm1</name>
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
        <source>Kaydet</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Vazgeç</source>
        <translation>Cancel</translation>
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
    <name>TSatisIslem1</name>
    <message>
        <source>Satış İşlemleri</source>
        <translation>Sales</translation>
    </message>
    <message>
        <source>      Ekle     </source>
        <translation>      Add     </translation>
    </message>
    <message>
        <source>İncele</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Sil</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Kapat</source>
        <translation>Close</translation>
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
        <translation>Sale date</translation>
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
        <translation>Amount excl. comm.</translation>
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
    <name>TTanimForm1</name>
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
        <translation>Account balance:</translation>
    </message>
    <message>
        <source>Stopaj Değeri %:</source>
        <translation>Withholding tax %:</translation>
    </message>
    <message>
        <source>Parametreler</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>  Yeni Ekle  </source>
        <translation>  Add New  </translation>
    </message>
    <message>
        <source>Sil</source>
        <translation>Delete</translation>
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
        <source>Tamam</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Kayıt silinecek?</source>
        <translation>Delete the record?</translation>
    </message>
</context>
<context>
    <name>TableCursor</name>
    <message>
        <source>"%1" alanı metin değil.</source>
        <translation>Field "%1" is not text.</translation>
    </message>
    <message>
        <source>Kayıt kaydedilemedi: "%1" tablosundaki bu kayıt siz düzenlerken başka bir yerde değiştirilmiş ya da silinmiş. Kayıt yeniden okundu; değişikliği tekrar yapın.</source>
        <translation>The record could not be saved: while you were editing it, this record in table "%1" was changed or deleted elsewhere. The record has been read again; please make your change again.</translation>
    </message>
    <message>
        <source>Kayıt silinemedi: "%1" tablosundaki bu kayıt başka bir yerde değiştirilmiş ya da silinmiş. Kayıt yeniden okundu.</source>
        <translation>The record could not be deleted: this record in table "%1" was changed or deleted elsewhere. The record has been read again.</translation>
    </message>
    <message>
        <source>"%1" içinde "%2" alanı yok.</source>
        <translation>"%1" has no field "%2".</translation>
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
        <source>"%1" en fazla %2 karakter olabilir; yazılan metin %3 karakter.</source>
        <translation>"%1" can hold at most %2 characters; the text entered has %3.</translation>
    </message>
    <message>
        <source>"%1" için değer aralık dışında: %2</source>
        <translation>Value out of range for "%1": %2</translation>
    </message>
    <message>
        <source>"%1" için lot adedi aralık dışında.</source>
        <translation>Number of lots out of range for "%1".</translation>
    </message>
    <message>
        <source>"%1" için oran geçerli bir sayı değil.</source>
        <translation>The rate for "%1" is not a valid number.</translation>
    </message>
    <message>
        <source>"%1" geçerli bir tam sayı değil.</source>
        <translation>"%1" is not a valid whole number.</translation>
    </message>
    <message>
        <source>"%1" evet/hayır değeri değil.</source>
        <translation>"%1" is not a yes/no value.</translation>
    </message>
    <message>
        <source>"%1" bir tarih alanı.</source>
        <translation>"%1" is a date field.</translation>
    </message>
    <message>
        <source>"%1" evet/hayır alanı değil.</source>
        <translation>"%1" is not a yes/no field.</translation>
    </message>
    <message>
        <source>"%1" bir tarih alanı değil.</source>
        <translation>"%1" is not a date field.</translation>
    </message>
    <message>
        <source>"%1" tam sayı olmalıdır.</source>
        <translation>"%1" must be a whole number.</translation>
    </message>
    <message>
        <source>"%1" alanına sayı yazılamaz.</source>
        <translation>A number cannot be written to field "%1".</translation>
    </message>
    <message>
        <source>"%1" tam sayı olmalıdır: %2</source>
        <translation>"%1" must be a whole number: %2</translation>
    </message>
    <message>
        <source>"%1" alanına tutar yazılamaz.</source>
        <translation>An amount cannot be written to field "%1".</translation>
    </message>
    <message>
        <source>"%1" alanı "%2" alanına kopyalanamaz.</source>
        <translation>Field "%1" cannot be copied to field "%2".</translation>
    </message>
</context>
<context>
    <name>UpdaterSettings</name>
    <message>
        <source>Ayar dosyası bulunamadı: %1</source>
        <translation>Settings file not found: %1</translation>
    </message>
    <message>
        <source>Ayar dosyası okunamadı: %1</source>
        <translation>Could not read the settings file: %1</translation>
    </message>
    <message>
        <source>%1: server/port geçerli bir kapı numarası değil.</source>
        <translation>%1: server/port is not a valid port number.</translation>
    </message>
    <message>
        <source>%1: güncelleme sunucusunun adı (server/host) yazılı değil.</source>
        <translation>%1: the update server's name (server/host) is missing.</translation>
    </message>
    <message>
        <source>%1: yayıncının açık anahtarı (publisher/key) yazılı değil.</source>
        <translation>%1: the publisher's public key (publisher/key) is missing.</translation>
    </message>
    <message>
        <source>%1: kurulu sürüm (installed/version) geçerli değil.</source>
        <translation>%1: the installed version (installed/version) is not valid.</translation>
    </message>
    <message>
        <source>%1 dosyasını başka kullanıcılar da okuyabiliyor; FTP parolası bu dosyadan okunmaz. Dosyayı yalnız sahibi okuyabilmeli (chmod 600).</source>
        <translation>Other users can read %1; the FTP password is not read from this file. Only its owner may be able to read it (chmod 600).</translation>
    </message>
    <message>
        <source>Kurulu sürüm %1 dosyasına yazılamadı.</source>
        <translation>Could not write the installed version to %1.</translation>
    </message>
</context>
<context>
    <name>VelmorApplication</name>
    <message>
        <source>Beklenmeyen bir hata oluştu.</source>
        <translation>An unexpected error occurred.</translation>
    </message>
</context>
</TS>