// Operations of the groups "Отчеты" and "Периодический отчет".

#include "ServiceOperation.h"

namespace tools {

std::vector<ServiceOperation> ReportOperations() {
    return {};
}

}  // namespace tools
