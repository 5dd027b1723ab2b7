#include "cat/traffic_log.h"

namespace veltra {

void open_traffic_log(Panel&) {}

void write_log_line(Panel&, const std::string&) {}

void close_traffic_log(Panel&) {}

}  // namespace veltra
