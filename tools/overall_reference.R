# Reference values for the several-characteristics tests (tests/arrays/test_overall.cpp): an
# L18 study of three characteristics measured on the same runs (a weld's strength 望大, its
# bead width 望目 with target 6.0, its spatter 望小), A of 2 levels on column 1 and B..F of 3
# levels on columns 2..6, three observations a run each. Each characteristic's η by its
# formula, its estimate at two level sets by the additive model (checked against lm's
# predict), ±√(F(0.05; 1, φe)·Ve/ne); the quality loss by the loss function's formulas
# (望大 L = A0·Δ0²·mean(1/y²), 望目 L = A0/Δ0²·[σ² + (μ − m)²] with σ² = μ²·10^(−η/10), 望小
# L = A0/Δ0²·mean(y²), each mean square taken as 10^(−η̂/10)); the saving per unit and per year
# of 50000 units; the levels of least total loss by an exhaustive search over expand.grid; and
# 総合評価's best levels, ρ and conflicts.
# Run: Rscript tools/overall_reference.R > tests/fixtures/arrays/overall_reference.txt (the walk
# tools/walk_overall.py reads the data and the numbers there).
options(digits = 17)
L18 <- t(sapply(c("11111111", "11222222", "11333333", "12112233", "12223311", "12331122", "13121323",
                  "13232131", "13313212", "21133221", "21211332", "21322113", "22123132", "22231213",
                  "22312321", "23132312", "23213123", "23321231"), function(s) as.integer(strsplit(s, "")[[1]])))
fs <- c("A", "B", "C", "D", "E", "F"); cols <- setNames(1:6, fs)
set.seed(20261218)
gen <- function(base, eff, spread, effsd) t(sapply(1:18, function(r) {
  m <- base; s <- spread
  for (f in fs) { l <- L18[r, cols[[f]]]; m <- m + eff[[f]][l]; s <- s * effsd[[f]][l] }
  round(rnorm(3, m, s), 2)
}))
one <- list(A = c(1, 1), B = c(1, 1, 1), C = c(1, 1, 1), D = c(1, 1, 1), E = c(1, 1, 1), F = c(1, 1, 1))
zero <- list(A = c(0, 0), B = c(0, 0, 0), C = c(0, 0, 0), D = c(0, 0, 0), E = c(0, 0, 0), F = c(0, 0, 0))
strength <- gen(400, modifyList(zero, list(B = c(-30, 0, 25), C = c(10, 0, -15), D = c(-5, 5, 0))), 20,
                modifyList(one, list(E = c(1, 0.7, 1.3))))
width <- gen(6, modifyList(zero, list(B = c(0.3, 0, -0.2), D = c(-0.2, 0, 0.25), F = c(0.1, 0, -0.1))), 0.15,
             modifyList(one, list(A = c(1, 0.7), C = c(1.4, 1, 0.8))))
spatter <- abs(gen(5, modifyList(zero, list(B = c(-1, 0, 1.5), E = c(1, 0, -0.8), C = c(0.5, 0, 0))), 1,
                   modifyList(one, list(F = c(1, 0.8, 1.2)))))
show <- function(name, y) { cat(name, "\n"); for (r in 1:18) cat(sprintf("{%s},\n", paste(sprintf("%.2f", y[r, ]), collapse = ", "))) }
show("strength", strength); show("width", width); show("spatter", spatter)

etaL <- apply(strength, 1, function(y) -10 * log10(mean(1 / y^2)))
etaN <- apply(width, 1, function(y) { n <- length(y); Sm <- sum(y)^2 / n; Ve <- (sum(y^2) - Sm) / (n - 1); 10 * log10(((Sm - Ve) / n) / Ve) })
etaS <- apply(spatter, 1, function(y) -10 * log10(mean(y^2)))
meanN <- rowMeans(width)
frame <- function(v) { d <- data.frame(v = v); for (f in fs) d[[f]] <- factor(L18[, cols[[f]]]); d }
additive <- function(v, lv) {
  Tb <- mean(v); x <- Tb
  for (f in fs) x <- x + mean(v[L18[, cols[[f]]] == lv[[f]]]) - Tb
  x
}
half <- function(v) {
  a <- summary(aov(v ~ A + B + C + D + E + F, data = frame(v)))[[1]]
  sqrt(qf(0.95, 1, a["Residuals", "Df"]) * a["Residuals", "Mean Sq"] / (18 / 12))
}
check <- function(v, lv) {
  fit <- lm(v ~ A + B + C + D + E + F, data = frame(v))
  nd <- as.data.frame(lapply(fs, function(f) factor(lv[[f]], levels = 1:(if (f == "A") 2 else 3)))); names(nd) <- fs
  stopifnot(abs(predict(fit, nd) - additive(v, lv)) < 1e-9)
}
kL <- 3000 * 200^2; kN <- 1200 / 0.5^2; kS <- 500 / 10^2; m <- 6.0
loss <- function(lv) {
  eL <- additive(etaL, lv); eN <- additive(etaN, lv); mu <- additive(meanN, lv); eS <- additive(etaS, lv)
  c(L = kL * 10^(-eL / 10), N = kN * (mu^2 * 10^(-eN / 10) + (mu - m)^2), S = kS * 10^(-eS / 10))
}
current <- list(A = 1, B = 1, C = 1, D = 1, E = 1, F = 1)
chosen <- list(A = 2, B = 3, C = 1, D = 2, E = 3, F = 2)
for (lv in list(current, chosen)) {
  check(etaL, lv); check(etaN, lv); check(etaS, lv); check(meanN, lv)
  cat(sprintf("levels %s\n", paste(unlist(lv), collapse = "")))
  cat(sprintf("eta %.17g %.17g %.17g mean %.17g\n", additive(etaL, lv), additive(etaN, lv), additive(etaS, lv), additive(meanN, lv)))
  l <- loss(lv); cat(sprintf("loss %.17g %.17g %.17g total %.17g\n", l[1], l[2], l[3], sum(l)))
}
cat(sprintf("half %.17g %.17g %.17g\n", half(etaL), half(etaN), half(etaS)))
lo <- loss(current); ln <- loss(chosen)
cat(sprintf("saving %.17g per year %.17g\n", sum(lo) - sum(ln), (sum(lo) - sum(ln)) * 50000))
cat(sprintf("larger ratio %.17g gain %.17g\n", ln[1] / lo[1], additive(etaL, chosen) - additive(etaL, current)))
g <- expand.grid(A = 1:2, B = 1:3, C = 1:3, D = 1:3, E = 1:3, F = 1:3)
g$loss <- apply(g, 1, function(r) sum(loss(as.list(r))))
o <- g[order(g$loss), ]
print(head(o, 3))
cat(sprintf("least %.17g\n", o$loss[1]))
# 総合評価: each characteristic's best level of each factor (the largest mean η), the factor's
# contribution ρ = (S − φ·Ve)/St·100 where its F reaches the 5 % point (none otherwise) in the
# ANOVA of η (every factor, the empty columns the error) and in that of the mean (every
# observation: the error between the runs tested against the repetitions' e2, and pooled with
# it into (e) when it falls short of the 5 % point), and a conflict where two best levels
# differ with ρ of η above 5 % in both.
rho <- function(values) {
  per <- length(values) / 18; run <- rep(1:18, each = per)
  d <- data.frame(v = values); for (f in fs) d[[f]] <- factor(L18[run, cols[[f]]])
  a <- summary(aov(v ~ A + B + C + D + E + F, data = d))[[1]]; rn <- trimws(rownames(a))
  ST <- sum((values - mean(values))^2)
  eS <- a[rn == "Residuals", "Sum Sq"]; edf <- a[rn == "Residuals", "Df"]
  if (per > 1) {
    within <- sum((values - ave(values, run))^2); wdf <- 18 * (per - 1)
    eS <- eS - within; edf <- edf - wdf
    if ((eS / edf) / (within / wdf) < qf(0.95, edf, wdf)) { eS <- eS + within; edf <- edf + wdf }
  }
  Ve <- eS / edf
  sapply(fs, function(f) {
    S <- a[rn == f, "Sum Sq"]; df <- a[rn == f, "Df"]
    if (S / df / Ve >= qf(0.95, df, edf)) (S - df * Ve) / ST * 100 else NA
  })
}
best <- function(v) setNames(sapply(fs, function(f) unname(which.max(tapply(v, L18[, cols[[f]]], mean)))), fs)
etas <- list(strength = etaL, width = etaN, spatter = etaS)
obs <- list(strength = c(t(strength)), width = c(t(width)), spatter = c(t(spatter)))
rE <- lapply(etas, rho); rM <- lapply(obs, rho); b <- lapply(etas, best)
over <- function(r) !is.na(r) && r > 5
for (f in fs) {
  conflict <- FALSE
  for (i in 1:2) for (j in (i + 1):3)
    if (b[[i]][[f]] != b[[j]][[f]] && over(rE[[i]][[f]]) && over(rE[[j]][[f]])) conflict <- TRUE
  cat(sprintf("overall %s", f))
  for (k in names(etas)) cat(sprintf(" %d %s %s", b[[k]][[f]], if (is.na(rE[[k]][[f]])) "-" else sprintf("%.17g", rE[[k]][[f]]),
                                     if (is.na(rM[[k]][[f]])) "-" else sprintf("%.17g", rM[[k]][[f]])))
  cat(sprintf(" %s\n", if (conflict) "x" else "-"))
}
