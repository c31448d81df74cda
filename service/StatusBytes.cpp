/*
 * Describes the six status bytes bit by bit for the status window, reads them from the main
 * window's last result, and refreshes them with a status request. kStatusBits and
 * kStatusByteTitles are indexed by byte number 0 to 5. StatusBitShown tests one entry's mask
 * against a byte set, and RefreshStatusBytes passes the fresh bytes from LastStatusBytes to the
 * view. A refused call or a timeout leaves the view as it was.
 */
#include "StatusBytes.h"

#include "Commands.h"
#include "JudgedCall.h"

// One title per byte, indexed by StatusBit::byte.
const std::array<const char*, 6> kStatusByteTitles = {
    "Статус регистратора - байт 0 (общее назначение)",
    "Статус регистратора - байт 1 (общее назначение)",
    "Статус регистратора - байт 2 (общее назначение)",
    "Статус регистратора - байт 3 (состояние переключателей)",
    "Статус регистратора - байт 4 (фискальная память)",
    "Статус регистратора - байт 5 (фискальная память)",
};

// Eight entries per byte, masks 0x01 to 0x80 in order, so each byte's last entry is the bit the
// window always checks. Each caption's parenthesised number is its mask in hex without the prefix.
// The check-box names do not follow byte order: byte 1 uses CheckBox17 to 24, and byte 3 uses
// CheckBox9 to 16.
const std::array<StatusBit, 48> kStatusBits = {{
    {0, 0x01, "CheckBox1", "(1) # Полученные данные содержат синтаксическую ошибку",
     "syntax_error"},
    {0, 0x02, "CheckBox2", "(2) # Код полученной команды не верен", "invalid_command"},
    {0, 0x04, "CheckBox3", "(4) Дата и время не были установлены с последнего обнуления",
     "clock_not_set"},
    {0, 0x08, "CheckBox4", "(8) Не подключен дисплей", "display_not_connected"},
    {0, 0x10, "CheckBox5", "(10) # Механизм печатающего устройства неисправен", "printer_fault"},
    {0, 0x20, "CheckBox6", "(20) Общая ошибка, совместно с маркированными символом #",
     "general_error"},
    {0, 0x40, "CheckBox7", "(40) Резерв", "s0_reserved"},
    {0, 0x80, "CheckBox8", "(80) Всегда установлен", "s0_always_set"},

    {1, 0x01, "CheckBox17", "(1) Арифметическое переполнение операции", "overflow"},
    {1, 0x02, "CheckBox18", "(2) Команда не разрешена для текущего фискального режима ",
     "not_allowed"},
    {1, 0x04, "CheckBox19", "(4) Совершено аварийное обнуление оперативной памяти", "ram_reset"},
    {1, 0x08, "CheckBox20", "(8) При установленном 2.3 означает, что открыт чек возврата",
     "refund_open"},
    {1, 0x10, "CheckBox21", "(10) # Содержимое оперативной памяти было разрушено", "ram_destroyed"},
    {1, 0x20, "CheckBox22", "(20) Открыта крышка принтера", "cover_open"},
    {1, 0x40, "CheckBox23", "(40) Резерв", "s1_reserved"},
    {1, 0x80, "CheckBox24", "(80) Всегда установлен", "s1_always_set"},

    {2, 0x01, "CheckBox33", "(1) Закончилась чековая или контрольная лента", "paper_out"},
    {2, 0x02, "CheckBox34", "(2) Заканчивается чековая или контрольная лента", "paper_near_end"},
    {2, 0x04, "CheckBox35", "(4) Нет контрольной ленты", "no_journal_tape"},
    {2, 0x08, "CheckBox36", "(8) Открыт фискальный чек", "fiscal_receipt_open"},
    {2, 0x10, "CheckBox37", "(10) Заканчивается контрольная лента", "journal_tape_near_end"},
    {2, 0x20, "CheckBox38", "(20) Открыт нефискальный чек", "non_fiscal_receipt_open"},
    {2, 0x40, "CheckBox39", "(40) Резерв", "s2_reserved"},
    {2, 0x80, "CheckBox40", "(80) Всегда установлен", "s2_always_set"},

    {3, 0x01, "CheckBox9", "(1) Перекл. Sw1 - скорость последовательного порта", "sw1"},
    {3, 0x02, "CheckBox10", "(2) Перекл. Sw2 - скорость последовательного порта", "sw2"},
    {3, 0x04, "CheckBox11", "(4) Перекл. Sw3 ON -автоматическая обрезка чека", "sw3"},
    {3, 0x08, "CheckBox12", "(8) Перекл. Sw4 ON -режим \"прозрачный дисплей\"", "sw4"},
    {3, 0x10, "CheckBox13", "(10) Перекл. Sw5 ON -кодовая стр. для принтера DOS/Win", "sw5"},
    {3, 0x20, "CheckBox14", "(20) Перекл. Sw6 ON -дисплей (кодовая страница 1251)", "sw6"},
    {3, 0x40, "CheckBox15", "(40) Перекл. Sw7 ON -умен. шрифт на контр. ленте", "sw7"},
    {3, 0x80, "CheckBox16", "(80) Всегда установлен", "s3_always_set"},

    {4, 0x01, "CheckBox25", "(1) * Возникла ошибка записи в фискальную память", "fm_write_error"},
    {4, 0x02, "CheckBox26", "(2) Ошибка данных  в фискальной памяти", "fm_data_error"},
    {4, 0x04, "CheckBox27", "(4) Нет модуля фискальной памяти", "no_fiscal_memory"},
    {4, 0x08, "CheckBox28", "(8) В фискальной памяти есть место для 50 Z-отчетов",
     "fm_room_for_50_z_reports"},
    {4, 0x10, "CheckBox29", "(10) * Фискальная память переполнена", "fm_full"},
    {4, 0x20, "CheckBox30", "(20) Бит устанавливается с битами маркированными *",
     "fm_general_error"},
    {4, 0x40, "CheckBox31", "(40) Резерв", "s4_reserved"},
    {4, 0x80, "CheckBox32", "(80) Всегда установлен", "s4_always_set"},

    {5, 0x01, "CheckBox41", "(1) Фискальная память установлена в режим Read Only", "fm_read_only"},
    {5, 0x02, "CheckBox42", "(2) Фискальная память сформатирована", "fm_formatted"},
    {5, 0x04, "CheckBox43", "(4) *Последняя фискальная запись ошибочна", "fm_last_record_error"},
    {5, 0x08, "CheckBox44", "(8) Устройство фискализировано", "fiscalized"},
    {5, 0x10, "CheckBox45", "(10) Налоговые ставки определены", "tax_rates_set"},
    {5, 0x20, "CheckBox46", "(20) Фискальный и заводской номер запрограммированы",
     "numbers_programmed"},
    {5, 0x40, "CheckBox47", "(40) Резерв", "s5_reserved"},
    {5, 0x80, "CheckBox48", "(80) Всегда установлен", "s5_always_set"},
}};

bool StatusBitShown(const StatusBit& bit, const StatusByteSet& bytes) {
    // Bit 7 is checked without looking at the bytes, since the link delivers it cleared. For
    // example, byte 2 equal to 0x08 checks "fiscal receipt open" and that byte's 0x80 box, and
    // nothing else in that byte.
    if (bit.mask == 0x80) return true;
    // Relies on byte being 0 to 5, as in every kStatusBits entry, since it indexes the array
    // directly.
    return (bytes[static_cast<std::size_t>(bit.byte)] & bit.mask) != 0;
}

StatusByteSet LastStatusBytes() {
    const RetData& last = MainWindowResults().LastResult;
    // Starts zeroed, then takes the first six status bytes of the last result, whatever command
    // produced them.
    StatusByteSet bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = last.StatusBytes[i];
    return bytes;
}

Outcome RefreshStatusBytes(Messages& messages, StatusBytesControls& view) {
    const Outcome outcome = JudgedCall([] { return GetStatus(0, PrinterResults, 0, 0); });
    // A refused call sent nothing and its routine already said why, so no timeout check or display
    // follows.
    if (outcome == Outcome::Refused) return outcome;
    // The timeout is read from the refreshed flags, whatever JudgedCall returned, and ends the
    // refresh before bytes from an answer that never came could be shown.
    if (MainWindowResults().LastResult.Flags & rfTimeout) {
        messages.showWarning("Таймаут - фискальный регистратор не отвечает!");
        return Outcome::NoAnswer;
    }
    // Also reached after a NAK, a bad checksum or a printer error; the bytes shown are whatever
    // that last answer carried.
    view.showStatusBytes(LastStatusBytes());
    // A printer error still came with a valid answer whose bits are the state that was asked for,
    // so it counts as Done. Other outcomes pass through, for example NoAnswer after a NAK.
    return outcome == Outcome::PrinterError ? Outcome::Done : outcome;
}
