#!/usr/bin/env python3
# The texts of resources/Lockit.csv, one row per key: English, German, French, Spanish, Portuguese,
# Russian, Turkish, Arabic, Hebrew, Japanese, Korean, Chinese, Thai. Run it to rewrite the table.
import csv, os

LANGS = ["English", "German", "French", "Spanish", "Portuguese", "Russian", "Turkish", "Arabic", "Hebrew",
         "Japanese", "Korean", "Chinese", "Thai"]

ROWS = [
 ("gameTitle", "Storeyline", "Storeyline", "Storeyline", "Storeyline", "Storeyline", "Сторилайн", "Storeyline", "ستوريلاين", "סטוריליין", "ストーリーライン", "스토리라인", "故事楼", "สตอรีไลน์"),
 ("tapToPlay", "Tap to play", "Tippen zum Spielen", "Touchez pour jouer", "Toca para jugar", "Toque para jogar", "Нажмите, чтобы играть", "Oynamak için dokun", "اضغط للعب", "הקישו כדי לשחק", "タップしてプレイ", "탭하여 시작", "点击开始游戏", "แตะเพื่อเล่น"),
 ("settingsTitle", "Settings", "Einstellungen", "Paramètres", "Ajustes", "Configurações", "Настройки", "Ayarlar", "الإعدادات", "הגדרות", "設定", "설정", "设置", "การตั้งค่า"),
 ("musicOff", "Music off", "Musik aus", "Musique désactivée", "Música desactivada", "Música desligada", "Музыка выкл.", "Müzik kapalı", "إيقاف الموسيقى", "מוזיקה כבויה", "音楽オフ", "음악 끄기", "关闭音乐", "ปิดเพลง"),
 ("soundOff", "Sound off", "Ton aus", "Son désactivé", "Sonido desactivado", "Som desligado", "Звук выкл.", "Ses kapalı", "إيقاف الصوت", "צלילים כבויים", "効果音オフ", "소리 끄기", "关闭音效", "ปิดเสียง"),
 ("vibrationOff", "Vibration off", "Vibration aus", "Vibration désactivée", "Vibración desactivada", "Vibração desligada", "Вибрация выкл.", "Titreşim kapalı", "إيقاف الاهتزاز", "רטט כבוי", "振動オフ", "진동 끄기", "关闭振动", "ปิดการสั่น"),
 ("language", "Language", "Sprache", "Langue", "Idioma", "Idioma", "Язык", "Dil", "اللغة", "שפה", "言語", "언어", "语言", "ภาษา"),
 ("chooseDesign", "Choose a design", "Wähle ein Design", "Choisissez un style", "Elige un diseño", "Escolha um design", "Выберите дизайн", "Bir tasarım seç", "اختر تصميمًا", "בחרו עיצוב", "デザインを選ぼう", "디자인을 선택하세요", "选择一个设计", "เลือกดีไซน์"),
 ("levelFailed", "Level failed", "Level gescheitert", "Niveau échoué", "Nivel fallido", "Fase não concluída", "Уровень провален", "Bölüm başarısız", "فشلت المرحلة", "השלב נכשל", "レベル失敗", "레벨 실패", "关卡失败", "ผ่านด่านไม่สำเร็จ"),
 ("tryAgain", "Try again", "Nochmal versuchen", "Réessayer", "Intentar de nuevo", "Tentar novamente", "Попробовать снова", "Tekrar dene", "حاول مرة أخرى", "נסו שוב", "もう一度", "다시 시도", "再试一次", "ลองอีกครั้ง"),
 ("notEnoughMoney", "Not enough money", "Nicht genug Geld", "Pas assez d'argent", "No tienes suficiente dinero", "Dinheiro insuficiente", "Недостаточно денег", "Yeterli para yok", "لا يوجد مال كافٍ", "אין מספיק כסף", "お金が足りません", "돈이 부족합니다", "金钱不足", "เงินไม่พอ"),
 ("notEnoughKeys", "Not enough keys", "Nicht genug Schlüssel", "Pas assez de clés", "No tienes suficientes llaves", "Chaves insuficientes", "Недостаточно ключей", "Yeterli anahtar yok", "لا توجد مفاتيح كافية", "אין מספיק מפתחות", "カギが足りません", "열쇠가 부족합니다", "钥匙不足", "กุญแจไม่พอ"),
 ("moneyCase", "Money case!", "Geldkoffer!", "Mallette d'argent !", "¡Maletín de dinero!", "Maleta de dinheiro!", "Чемодан денег!", "Para çantası!", "حقيبة المال!", "מזוודת כסף!", "お金のケース！", "돈 가방!", "钱箱！", "กระเป๋าเงิน!"),
 ("noThanks", "No, thanks", "Nein, danke", "Non merci", "No, gracias", "Não, obrigado", "Нет, спасибо", "Hayır, teşekkürler", "لا، شكرًا", "לא, תודה", "いいえ、結構です", "괜찮습니다", "不用了，谢谢", "ไม่เป็นไร ขอบคุณ"),
 ("watchAd", "Watch an ad", "Werbung ansehen", "Regarder une pub", "Ver un anuncio", "Assistir a um anúncio", "Смотреть рекламу", "Reklam izle", "شاهد إعلانًا", "צפו בפרסומת", "広告を見る", "광고 보기", "观看广告", "ดูโฆษณา"),
 ("takeIt", "Take it", "Nehmen", "Je prends", "Tomar", "Pegar", "Забрать", "Al", "خذها", "קחו", "受け取る", "받기", "领取", "รับเลย"),
 ("residents", "Residents", "Bewohner", "Résidents", "Residentes", "Moradores", "Жильцы", "Sakinler", "السكان", "דיירים", "住人", "입주민", "住户", "ผู้อยู่อาศัย"),
 ("builderBot", "Builder bot!", "Bauroboter!", "Robot bâtisseur !", "¡Robot constructor!", "Robô construtor!", "Робот-строитель!", "İnşaatçı robot!", "روبوت البناء!", "רובוט בנאי!", "建築ロボット！", "건설 로봇!", "建造机器人！", "หุ่นยนต์ช่างก่อสร้าง!"),
 ("builderBotText", "A helper builds this floor with you", "Ein Helfer baut dieses Stockwerk mit dir", "Un assistant construit cet étage avec vous", "Un ayudante construye este piso contigo", "Um ajudante constrói este andar com você", "Помощник построит этот этаж вместе с вами", "Bir yardımcı bu katı seninle inşa eder", "مساعد يبني هذا الطابق معك", "עוזר בונה איתכם את הקומה הזאת", "助っ人がこの階を一緒に建てます", "도우미가 이 층을 함께 짓습니다", "助手和你一起建造这一层", "ผู้ช่วยจะสร้างชั้นนี้ไปกับคุณ"),
 ("buildingBooster", "Building booster!", "Bau-Booster!", "Boost de construction !", "¡Acelerador de obra!", "Acelerador de obra!", "Ускоритель стройки!", "İnşaat hızlandırıcı!", "معزز البناء!", "מאיץ בנייה!", "建設ブースト！", "건설 부스터!", "建造加速！", "บูสต์การก่อสร้าง!"),
 ("buildingBoosterText", "Build faster for a while", "Baue eine Weile schneller", "Construisez plus vite pendant un moment", "Construye más rápido por un tiempo", "Construa mais rápido por um tempo", "Стройте быстрее какое-то время", "Bir süreliğine daha hızlı inşa et", "ابنِ أسرع لفترة من الوقت", "בנו מהר יותר לזמן מה", "しばらくの間、速く建てられます", "잠시 동안 더 빨리 짓습니다", "在一段时间内建造更快", "สร้างได้เร็วขึ้นชั่วขณะ"),
 ("free", "Free", "Gratis", "Gratuit", "Gratis", "Grátis", "Бесплатно", "Ücretsiz", "مجانًا", "חינם", "無料", "무료", "免费", "ฟรี"),
 ("advert", "Advert", "Werbung", "Publicité", "Anuncio", "Anúncio", "Реклама", "Reklam", "إعلان", "פרסומת", "広告", "광고", "广告", "โฆษณา"),
 ("adBadge", "AD", "AD", "PUB", "AD", "AD", "РЕКЛ.", "REKLAM", "إعلان", "פרסומת", "広告", "광고", "广告", "โฆษณา"),
 ("levelUp", "Level up!", "Level-Up!", "Niveau supérieur !", "¡Subes de nivel!", "Subiu de nível!", "Новый уровень!", "Seviye atladın!", "ارتقيت مستوى!", "עליתם רמה!", "レベルアップ！", "레벨 업!", "升级了！", "เลเวลอัป!"),
 ("newOffers", "New offers (advert)", "Neue Angebote (Werbung)", "Nouvelles offres (pub)", "Nuevas ofertas (anuncio)", "Novas ofertas (anúncio)", "Новые предложения (реклама)", "Yeni teklifler (reklam)", "عروض جديدة (إعلان)", "הצעות חדשות (פרסומת)", "新しいオファー（広告）", "새 제안 (광고)", "新优惠（广告）", "ข้อเสนอใหม่ (โฆษณา)"),
 ("playerLevel", "Player level", "Spielerstufe", "Niveau du joueur", "Nivel del jugador", "Nível do jogador", "Уровень игрока", "Oyuncu seviyesi", "مستوى اللاعب", "רמת השחקן", "プレイヤーレベル", "플레이어 레벨", "玩家等级", "เลเวลผู้เล่น"),
 ("levelComplete", "Level complete!", "Level geschafft!", "Niveau terminé !", "¡Nivel completado!", "Fase concluída!", "Уровень пройден!", "Bölüm tamamlandı!", "اكتملت المرحلة!", "השלב הושלם!", "レベルクリア！", "레벨 완료!", "关卡完成！", "ผ่านด่านแล้ว!"),
 ("nextLevel", "Next level", "Nächstes Level", "Niveau suivant", "Siguiente nivel", "Próxima fase", "Следующий уровень", "Sonraki bölüm", "المرحلة التالية", "לשלב הבא", "次のレベル", "다음 레벨", "下一关", "ด่านถัดไป"),
 ("levelNumber", "Level {0}", "Level {0}", "Niveau {0}", "Nivel {0}", "Fase {0}", "Уровень {0}", "Bölüm {0}", "المرحلة {0}", "שלב {0}", "レベル {0}", "레벨 {0}", "第 {0} 关", "ด่าน {0}"),
 ("queuedWindow", "Queued window", "Fenster in der Warteschlange", "Fenêtre en attente", "Ventana en cola", "Janela na fila", "Окно в очереди", "Sıradaki pencere", "نافذة في الانتظار", "חלון בתור", "順番待ちのウィンドウ", "대기 중인 창", "排队的窗口", "หน้าต่างที่รอคิว"),
 ("goalReached", "Goal reached!", "Ziel erreicht!", "Objectif atteint !", "¡Objetivo alcanzado!", "Objetivo alcançado!", "Цель достигнута!", "Hedefe ulaşıldı!", "تم بلوغ الهدف!", "היעד הושג!", "目標達成！", "목표 달성!", "目标达成！", "บรรลุเป้าหมายแล้ว!"),
 ("goalReachedText", "Finish the building and head for the finish", "Stelle das Gebäude fertig und lauf zum Ziel", "Terminez le bâtiment et rejoignez l'arrivée", "Termina el edificio y ve hacia la meta", "Termine o prédio e siga para a chegada", "Достройте здание и бегите к финишу", "Binayı bitir ve bitişe git", "أكمل المبنى وتوجّه إلى خط النهاية", "סיימו את הבניין ורוצו לקו הסיום", "建物を完成させてゴールへ向かおう", "건물을 완성하고 결승점으로 가세요", "建完大楼，然后前往终点", "สร้างอาคารให้เสร็จแล้วไปที่เส้นชัย"),
 ("continue", "Continue", "Weiter", "Continuer", "Continuar", "Continuar", "Продолжить", "Devam", "متابعة", "המשך", "続ける", "계속", "继续", "ดำเนินการต่อ"),
 ("close", "Close", "Schließen", "Fermer", "Cerrar", "Fechar", "Закрыть", "Kapat", "إغلاق", "סגירה", "閉じる", "닫기", "关闭", "ปิด"),
 ("watch", "Watch", "Ansehen", "Regarder", "Ver", "Assistir", "Смотреть", "İzle", "شاهد", "צפייה", "見る", "보기", "观看", "ดู"),
 ("rewardedWatch", "Rewarded: watch it to the end", "Belohnung: bis zum Ende ansehen", "Récompense : regardez jusqu'au bout", "Con premio: míralo hasta el final", "Com prêmio: assista até o fim", "С наградой: досмотрите до конца", "Ödüllü: sonuna kadar izle", "بمكافأة: شاهده حتى النهاية", "עם פרס: צפו עד הסוף", "報酬あり：最後まで見てね", "보상형: 끝까지 시청하세요", "有奖励：请看到最后", "มีรางวัล: ดูให้จบ"),
 ("full", "FULL", "VOLL", "PLEIN", "LLENO", "CHEIO", "ПОЛНО", "DOLU", "ممتلئ", "מלא", "満杯", "가득", "已满", "เต็ม"),
 ("residentsCount", "{0} [0|resident|residents]", "{0} [0|Bewohner|Bewohner]", "{0} [0|résident|résidents]", "{0} [0|residente|residentes]", "{0} [0|morador|moradores]", "{0} [0|жилец|жильца|жильцов]", "{0} sakin", "{0} [0|ساكن|سكان]", "[0|דייר אחד|{0} דיירים]", "住人 {0} 人", "입주민 {0}명", "{0} 位住户", "ผู้อยู่อาศัย {0} คน"),
 ("levelName_Tutorial1", "First Plot", "Erstes Grundstück", "Premier terrain", "Primer solar", "Primeiro lote", "Первый участок", "İlk arsa", "القطعة الأولى", "המגרש הראשון", "最初の土地", "첫 번째 부지", "第一块地", "ที่ดินแปลงแรก"),
 ("levelName_Tutorial2", "Corner Lot", "Eckgrundstück", "Terrain d'angle", "Solar de esquina", "Lote de esquina", "Угловой участок", "Köşe arsa", "قطعة الزاوية", "מגרש פינתי", "角の土地", "모퉁이 부지", "街角地块", "ที่ดินหัวมุม"),
 ("levelName_Main1", "Riverside", "Flussufer", "Bord de rivière", "Ribera", "Beira-rio", "Набережная", "Nehir kıyısı", "ضفة النهر", "שפת הנהר", "川辺", "강변", "河畔", "ริมแม่น้ำ"),
 ("levelName_Main2", "Old Town", "Altstadt", "Vieille ville", "Casco antiguo", "Cidade velha", "Старый город", "Eski şehir", "البلدة القديمة", "העיר העתיקה", "旧市街", "구시가지", "老城区", "เมืองเก่า"),
 ("levelName_Main3", "Harbour View", "Hafenblick", "Vue sur le port", "Vista al puerto", "Vista do porto", "Вид на гавань", "Liman manzarası", "إطلالة الميناء", "נוף הנמל", "港の眺め", "항구 전망", "港湾景", "วิวท่าเรือ"),
 ("siteFinished", "Site finished", "Baustelle fertig", "Chantier terminé", "Obra terminada", "Obra concluída", "Стройка завершена", "Şantiye tamamlandı", "اكتمل الموقع", "האתר הושלם", "現場完成", "현장 완공", "工地完工", "ไซต์เสร็จแล้ว"),
 ("dragToMove", "Drag to move", "Ziehen zum Laufen", "Glissez pour avancer", "Arrastra para moverte", "Arraste para andar", "Проведите, чтобы идти", "Yürümek için sürükle", "اسحب للتحرك", "גררו כדי לזוז", "ドラッグで移動", "드래그해서 이동", "拖动来移动", "ลากเพื่อเดิน"),
 ("helperOffer", "Helper", "Helfer", "Aide", "Ayudante", "Ajudante", "Помощник", "Yardımcı", "مساعد", "עוזר", "助っ人", "도우미", "助手", "ผู้ช่วย"),
 ("fasterOffer", "Faster", "Schneller", "Plus vite", "Más rápido", "Mais rápido", "Быстрее", "Daha hızlı", "أسرع", "מהר יותר", "スピード", "더 빨리", "加速", "เร็วขึ้น"),
]

# Each language's own name; one cell serves every column.
NAMES = [("English", "English"), ("German", "Deutsch"), ("French", "Français"), ("Spanish", "Español"),
         ("Portuguese", "Português"), ("Russian", "Русский"), ("Turkish", "Türkçe"), ("Arabic", "العربية"),
         ("Hebrew", "עברית"), ("Japanese", "日本語"), ("Korean", "한국어"), ("Chinese", "中文"), ("Thai", "ไทย")]

if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Lockit.csv")
    with open(out, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\r\n")
        w.writerow(["Key"] + LANGS)
        w.writerow(["=== Screens"])
        for row in ROWS:
            assert len(row) == len(LANGS) + 1, row[0]
            w.writerow(row)
        w.writerow(["=== Language names"])
        for lang, name in NAMES:
            w.writerow(["langName" + lang, name])
