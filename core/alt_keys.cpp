#include "core/alt_keys.hpp"

#include "core/frame.hpp"
#include "core/keys.hpp"
#include "core/report.hpp"

namespace qv::core {

void bind_alt_keys(Context& ctx) {
  ctx.keys.bind(kAltH, [&ctx] { help(ctx); });
  ctx.keys.bind(kAltP, [&ctx] { printer_toggle(ctx); });
  ctx.keys.bind(kAltL, [&ctx] { lines_toggle(ctx); });
  ctx.keys.bind(kAltZ, [&ctx] { zenith_toggle(ctx); });
  ctx.keys.bind(kAltD, [&ctx] { description_toggle(ctx); });
  ctx.keys.bind(kAltG, [&ctx] { plot_view(ctx); });
  ctx.keys.alt_keys(true);
}

}  // namespace qv::core
