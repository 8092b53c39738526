# Reference values for the two-step tuning's tests (tests/arrays/test_tuning.cpp): an L18
# study of 望目特性, five 3-level factors on columns 2..6 (1, 7, 8 empty), four observations
# a run. ln s of each run (log(sd(y))), its ANOVA by aov and its estimate at chosen levels by
# the additive model with ±√(F(0.05; 1, φe)·Ve/ne), ne = N/(1 + Σφ), turned back by exp; the
# sensitivity S = 10 log10((Sm − Ve)/n) and η = 10 log10(((Sm − Ve)/n)/Ve) predicted at each
# level of the adjustment factor D with their limits, and D's level for a target interpolated
# between its level values 100, 150, 200. Run: Rscript tools/tuning_reference.R
options(digits = 17)
L18 <- t(sapply(c("11111111", "11222222", "11333333", "12112233", "12223311", "12331122", "13121323",
                  "13232131", "13313212", "21133221", "21211332", "21322113", "22123132", "22231213",
                  "22312321", "23132312", "23213123", "23321231"), function(s) as.integer(strsplit(s, "")[[1]])))
cols <- c(A = 2, B = 3, C = 4, D = 5, E = 6)
set.seed(111)
eff <- list(A = c(0, 0.8, 0.3), B = c(0.2, 0, -0.4), C = c(0, 0.1, 0.05), D = c(-2, 0, 2.5), E = c(0, 0, 0.1))
sdf <- list(A = c(1, 0.6, 1.3), B = c(1, 1, 1), C = c(0.7, 1, 1.4), D = c(1, 1.1, 1), E = c(1, 1, 1))
y <- t(sapply(1:18, function(r) {
  m <- 20; s <- 0.5
  for (f in names(cols)) { l <- L18[r, cols[[f]]]; m <- m + eff[[f]][l]; s <- s * sdf[[f]][l] }
  round(rnorm(4, m, s), 2)
}))
cat("data\n"); for (r in 1:18) cat(sprintf("{%s},\n", paste(sprintf("%.2f", y[r, ]), collapse = ", ")))
n <- 4
lns <- apply(y, 1, function(v) log(sd(v)))
Sm <- rowSums(y)^2 / n; Ve <- (rowSums(y^2) - Sm) / (n - 1)
S <- 10 * log10((Sm - Ve) / n); eta <- 10 * log10(((Sm - Ve) / n) / Ve)
d <- data.frame(lns = lns, S = S, eta = eta)
for (f in names(cols)) d[[f]] <- factor(L18[, cols[[f]]])
fitted_at <- function(v, lv) {
  Tb <- mean(v); x <- Tb
  for (f in names(lv)) x <- x + mean(v[L18[, cols[[f]]] == lv[[f]]]) - Tb
  x
}
half_of <- function(resp) {
  a <- summary(aov(as.formula(paste(resp, "~ A + B + C + D + E")), data = d))[[1]]
  Ve <- a["Residuals", "Mean Sq"]; dfe <- a["Residuals", "Df"]
  ne <- 18 / (1 + 10)
  list(Ve = Ve, dfe = dfe, half = sqrt(qf(0.95, 1, dfe) * Ve / ne))
}
lv <- list(A = 2, B = 1, C = 1, D = 2, E = 3)
h <- half_of("lns")
est <- fitted_at(lns, lv)
# Cross-check the additive estimate against lm's prediction.
fit <- lm(lns ~ A + B + C + D + E, data = d)
stopifnot(abs(predict(fit, data.frame(A = factor(2, 1:3), B = factor(1, 1:3), C = factor(1, 1:3), D = factor(2, 1:3),
                                      E = factor(3, 1:3))) - est) < 1e-12)
cat(sprintf("lns runs %s\n", paste(sprintf("%.17g", lns), collapse = ", ")))
cat(sprintf("lns Ve %.17g df %d\n", h$Ve, h$dfe))
cat(sprintf("lns estimate %.17g half %.17g\n", est, h$half))
cat(sprintf("s %.17g lower %.17g upper %.17g\n", exp(est), exp(est - h$half), exp(est + h$half)))
hS <- half_of("S"); hE <- half_of("eta")
preds <- c()
for (l in 1:3) {
  at <- lv; at$D <- l
  p <- fitted_at(S, at); preds <- c(preds, p)
  cat(sprintf("adjust %d S %.17g half %.17g eta %.17g half %.17g\n", l, p, hS$half, fitted_at(eta, at), hE$half))
}
target <- 26.3
f <- approxfun(c(100, 150, 200), preds)
lo <- if ((preds[1] - target) * (preds[2] - target) < 0) c(100, 150) else c(150, 200)
cat(sprintf("interpolated %.17g between %g and %g\n", uniroot(function(v) f(v) - target, lo, tol = 1e-13)$root, lo[1], lo[2]))
# The adjustment where ln s is the second characteristic is of the mean (every observation's,
# every factor in its model): the mean's estimate at each level of D, and D's level for a
# target of the mean.
mrun <- rowMeans(y)
mpreds <- sapply(1:3, function(l) { at <- lv; at$D <- l; fitted_at(mrun, at) })
for (l in 1:3) cat(sprintf("adjust %d mean %.17g\n", l, mpreds[l]))
mtarget <- 21.5
g <- approxfun(c(100, 150, 200), mpreds)
mlo <- if ((mpreds[1] - mtarget) * (mpreds[2] - mtarget) < 0) c(100, 150) else c(150, 200)
cat(sprintf("mean interpolated %.17g between %g and %g\n", uniroot(function(v) g(v) - mtarget, mlo, tol = 1e-13)$root, mlo[1], mlo[2]))
# The quality loss of 望目 at the chosen levels, m = 21, Δ0 = 2, A0 = 800 (k = 200): from η's
# estimate and the mean's, each by its own model of every factor (whatever ln s pools):
# L = k[σ² + (μ − m)²], σ² = μ²·10^(−η/10).
mu <- fitted_at(mrun, lv); et <- fitted_at(eta, lv); k <- 800 / 2^2
cat(sprintf("loss mu %.17g eta %.17g L %.17g\n", mu, et, k * (mu^2 * 10^(-et / 10) + (mu - 21)^2)))
