// Operations of the groups "Нулевой чек" and "Анулировать чек (возврат, фискальный)".

#include "ServiceOperation.h"

namespace tools {

std::vector<ServiceOperation> ReceiptOperations() {
    return {};
}

}  // namespace tools
