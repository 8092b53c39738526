#!/usr/bin/env Rscript
# Reference numbers for studies on the standard orthogonal arrays L8 .. L36, worked out in R
# apart from the program: the arrays built again here (the bit rule of the 2-level series,
# the GF(3) columns of L9 and L27, L12 and L18 as printed, L16(4^5) of GF(4)'s columns a, b,
# a + b, αa + b, α²a + b, L25(5^6) of a, b, a + mb mod 5, L36(2^11×3^12) of L12's runs each
# three times with the difference scheme D(12, 12, 3) of the published table's 3-level columns), aov over the factor columns as
# factors, level means by tapply, the SN ratios by their formulas, the prediction by the
# additive model, its n_e by predict(lm, se.fit = TRUE) over the same unpooled terms
# (se.fit² / σ̂² = 1/n_e, at each side's levels) and the limits of that n_e.
# L18(6^1×3^6) is read from tests/fixtures/arrays/published_tables.txt (the published table).
# Writes tests/fixtures/arrays/arrays_reference.txt (committed; the tests read it, so the
# build needs no R).
#
#   Rscript tools/arrays_reference.R [output file]
#
# Each study:
#   study NAME ARRAY RESPONSE n          RESPONSE mean smaller larger nominal variation S zero reference
#   signal k M1 .. Mk                    the signal factor of zero / reference (n = k × j0,
#                                        each run's j0 observations at M1 first, then M2, ...)
#   factor SYMBOL LEVELS DUMMY c1 [c2 c3]  DUMMY: the level a dummy level runs as (0: none),
#                                        or the levels each extra level runs as, in order: 1,4
#   interaction A B
#   pool LABEL
#   new SYMBOL LEVEL ... / old SYMBOL LEVEL ...   the levels chosen (new may be empty: η's default)
#   confirm new|old y1 .. yk
#   data RUN y1 .. yn
# and what R found:
#   response RUN mean value
#   row LABEL df S V F P mark rho        "-" where there is none
#   total df S ; final df Ve ; grand mean
#   effect SYMBOL width rank m1 .. mL
#   predict ne half new old neold halfold  the estimates at the new and old levels, each n_e and limits
#   confirmed new|old value half inside(1/0)
#   gain value repro value
#   end
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/arrays/arrays_reference.txt"
set.seed(20261216)
fmt <- function(x) if (is.null(x) || is.na(x)) "-" else sprintf("%.12g", x)

# ---- The arrays, built again.
two_level <- function(k) {
  N <- 2^k
  rev_bits <- function(c) sum(sapply(0:(k - 1), function(i) bitwAnd(bitwShiftR(c, i), 1) * 2^(k - 1 - i)))
  m <- matrix(0L, N, N - 1)
  for (r in 0:(N - 1)) for (c in 1:(N - 1)) {
    v <- bitwAnd(r, rev_bits(c)); bits <- 0
    while (v > 0) { bits <- bits + bitwAnd(v, 1); v <- bitwShiftR(v, 1) }
    m[r + 1, c] <- bits %% 2 + 1
  }
  m
}
three_level <- function(forms) {
  k <- ncol(forms); N <- 3^k
  m <- matrix(0L, N, nrow(forms))
  for (r in 0:(N - 1)) {
    x <- (r %/% 3^((k - 1):0)) %% 3
    m[r + 1, ] <- (forms %*% x) %% 3 + 1
  }
  m
}
digits <- function(rows) t(sapply(rows, function(s) as.integer(strsplit(s, "")[[1]])))
arrays <- list(
  L8 = two_level(3), L16 = two_level(4), L32 = two_level(5),
  L9 = three_level(rbind(c(1, 0), c(0, 1), c(1, 1), c(2, 1))),
  L27 = three_level(rbind(c(1,0,0), c(0,1,0), c(1,1,0), c(2,1,0), c(0,0,1), c(1,0,1), c(2,0,1),
                          c(0,1,1), c(1,1,1), c(2,1,1), c(0,2,1), c(1,2,1), c(2,2,1))),
  L12 = digits(c("11111111111", "11111222222", "11222111222", "12122122112", "12212212121", "12221221211",
                 "21221122121", "21212221112", "21122212211", "22211112212", "22121211122", "22112121221")),
  L18 = digits(c("11111111", "11222222", "11333333", "12112233", "12223311", "12331122", "13121323",
                 "13232131", "13313212", "21133221", "21211332", "21322113", "22123132", "22231213",
                 "22312321", "23132312", "23213123", "23321231")))
# GF(4): 0, 1, α, α² as 0..3, added as bits; αx as a table.
gf4_times <- rbind(c(0, 0, 0, 0), c(0, 1, 2, 3), c(0, 2, 3, 1), c(0, 3, 1, 2))
arrays[["L16(4^5)"]] <- t(sapply(0:15, function(r) {
  a <- r %/% 4; b <- r %% 4
  c(a, b, bitwXor(a, b), bitwXor(gf4_times[3, a + 1], b), bitwXor(gf4_times[4, a + 1], b)) + 1
}))
arrays[["L25(5^6)"]] <- t(sapply(0:24, function(r) {
  a <- r %/% 5; b <- r %% 5
  c(a, b, (a + b) %% 5, (2 * a + b) %% 5, (3 * a + b) %% 5, (4 * a + b) %% 5) + 1
}))
# The 3-level columns of the published L36(2^11×3^12) (NIST/SEMATECH Dataplot's L36.DAT): a group of three
# runs a run of L12, the columns each group's first run less 1, the group's run k adding k.
d12 <- digits(c("000000000000", "000011112222", "001201220112", "002102121021", "012021022101", "012100212210",
                "010222011012", "011220100221", "021012202011", "021110021202", "022212110100", "020121201120"))
arrays[["L36(2^11×3^12)"]] <- t(sapply(0:35, function(r) {
  g <- r %/% 3 + 1; k <- r %% 3
  c(arrays$L12[g, ], (d12[g, ] + k) %% 3 + 1)
}))
# The published L18(6^1×3^6), as transcribed run by run.
published <- readLines("tests/fixtures/arrays/published_tables.txt")
at <- which(published == "table L18(6^1\u00d73^6)")
arrays[["L18(6^1\u00d73^6)"]] <- t(sapply(published[(at + 1):(at + 18)], function(l) as.integer(strsplit(l, " ")[[1]])))
dimnames(arrays[["L18(6^1\u00d73^6)"]]) <- NULL
interaction_columns <- function(array, a, b) {
  if (array %in% c("L8", "L16", "L32")) return(bitwXor(a, b))
  if (array %in% c("L9", "L27")) {
    m <- arrays[[array]] - 1
    x <- m[, a]; y <- m[, b]
    hits <- c()
    for (c in 1:ncol(m)) for (s in 1:2) for (f in 1:2)
      if (all(m[, c] == (f * (s * x + y)) %% 3)) hits <- c(hits, c)
    return(sort(unique(hits)))
  }
  integer(0)
}

# ---- The SN ratios of one set.
# The dynamic ones: y proportional to M (zero) or y − ȳs to M − Ms (reference, Ms the first
# signal level, ȳs the mean there); r = Σ M², L = Σ M y, Sβ = L²/r, ST = Σ y²,
# Ve = (ST − Sβ)/(n − 1) (n − 2 about the reference point); η = 10 log10(((Sβ − Ve)/r)/Ve).
dynamic <- function(y, M, what) {
  k <- length(M); j0 <- length(y) / k; m <- rep(M, each = j0); n <- length(y)
  if (what == "reference") { ys <- mean(y[1:j0]); y <- y - ys; m <- m - M[1]; dfe <- n - 2 } else dfe <- n - 1
  r <- sum(m^2); L <- sum(m * y); Sb <- L^2 / r; Ve <- (sum(y^2) - Sb) / dfe
  10 * log10(((Sb - Ve) / r) / Ve)
}
current_signal <- NULL
ratio <- function(y, what) {
  if (what %in% c("zero", "reference")) return(dynamic(y, current_signal, what))
  n <- length(y); Sm <- sum(y)^2 / n; Ve <- (sum(y^2) - Sm) / (n - 1)
  switch(what, mean = mean(y), smaller = -10 * log10(sum(y^2) / n), larger = -10 * log10(sum(1 / y^2) / n),
         nominal = 10 * log10(((Sm - Ve) / n) / Ve), S = 10 * log10((Sm - Ve) / n), variation = -10 * log10(Ve))
}

factor_levels <- function(st, f) {
  m <- arrays[[st$array]]
  if (length(f$cols) == 3) return((m[, f$cols[1]] - 1) * 2 + m[, f$cols[2]])
  l <- m[, f$cols[1]]
  # Each level beyond the factor's runs as the level named for it, in order (1 where not named).
  if (f$dummy[1] > 0) {
    map <- c(f$dummy, rep(1, 10))
    extra <- l > f$levels
    l[extra] <- map[l[extra] - f$levels]
  }
  l
}

label_of <- function(i) paste0(i[1], "\u00d7", i[2])

analyse <- function(st) {
  m <- arrays[[st$array]]; runs <- nrow(m); n <- st$n
  resp <- sapply(1:runs, function(r) ratio(st$data[r, ], st$response))
  if (st$response == "mean") { values <- as.vector(t(st$data)); run <- rep(1:runs, each = n) }
  else { values <- resp; run <- 1:runs }
  d <- data.frame(v = values)
  for (f in st$factors) d[[f$symbol]] <- factor(factor_levels(st, f)[run])
  labels <- c(sapply(st$factors, function(f) f$symbol), sapply(st$interactions, label_of))
  rterms <- c(sapply(st$factors, function(f) f$symbol), sapply(st$interactions, function(i) paste0(i[1], ":", i[2])))
  fit <- aov(as.formula(paste("v ~", paste(rterms, collapse = " + "))), data = d)
  tab <- summary(fit)[[1]]; rn <- trimws(rownames(tab))
  ss <- function(t) { k <- which(rn == t); if (length(k)) tab[k, "Sum Sq"] else 0 }
  dfs <- function(t) { k <- which(rn == t); if (length(k)) tab[k, "Df"] else 0 }
  S <- sapply(rterms, ss); df <- sapply(rterms, dfs)
  pooled <- labels %in% st$pool
  ST <- sum((values - mean(values))^2)
  within <- if (st$response == "mean" && n >= 2) sum((values - ave(values, run))^2) else NA
  wdf <- if (is.na(within)) 0 else runs * (n - 1)
  eS <- ss("Residuals") - ifelse(is.na(within), 0, within) + sum(S[pooled])
  edf <- dfs("Residuals") - wdf + sum(df[pooled])
  eV <- if (edf > 0) eS / edf else NA
  final <- list(label = "e", S = eS, df = edf)
  pooled_row <- NULL
  if (!is.na(within)) {
    wV <- within / wdf
    if (wV == 0) final <- final
    else if (eS == 0 || is.na(eV) || eV == 0) final <- list(label = "e2", S = within, df = wdf)
    else if (eV / wV > qf(0.95, edf, wdf)) final <- final
    else { final <- list(label = "(e)", S = eS + within, df = edf + wdf); pooled_row <- final }
  }
  Ve <- if (final$df > 0 && final$S > 0) final$S / final$df else NA
  rows <- list(); taken <- 0
  for (k in seq_along(labels)) {
    V <- if (df[k] > 0) S[k] / df[k] else NA
    F <- NA; P <- NA; mark <- "-"; rho <- NA
    if (!pooled[k] && !is.na(Ve)) {
      F <- V / Ve; P <- pf(F, df[k], final$df, lower.tail = FALSE)
      if (F > qf(0.99, df[k], final$df)) mark <- "**" else if (F > qf(0.95, df[k], final$df)) mark <- "*"
      if (mark != "-") { rho <- (S[k] - df[k] * Ve) / ST * 100; taken <- taken + rho }
    }
    rows[[length(rows) + 1]] <- c(labels[k], df[k], fmt(S[k]), fmt(V), fmt(F), fmt(P), mark, fmt(rho))
  }
  e2rho <- NA
  if (!is.na(within) && final$label == "e" && !is.na(Ve)) { e2rho <- within / ST * 100; taken <- taken + e2rho }
  rho_of <- function(l) if (final$label == l && !is.na(Ve)) 100 - taken else if (l == "e2") e2rho else NA
  rows[[length(rows) + 1]] <- c("e", edf, fmt(eS), fmt(eV), "-", "-", "-", fmt(rho_of("e")))
  if (!is.na(within)) rows[[length(rows) + 1]] <- c("e2", wdf, fmt(within), fmt(within / wdf), "-", "-", "-", fmt(rho_of("e2")))
  if (!is.null(pooled_row)) rows[[length(rows) + 1]] <- c("(e)", pooled_row$df, fmt(pooled_row$S),
                                                          fmt(pooled_row$S / pooled_row$df), "-", "-", "-", fmt(rho_of("(e)")))
  # Level means of the responses, widths, ranks.
  effects <- list()
  for (f in st$factors) effects[[f$symbol]] <- as.vector(tapply(resp, factor_levels(st, f), mean))
  widths <- sapply(effects, function(e) max(e) - min(e))
  # The prediction.
  Tbar <- mean(values); inest <- c(); dsum <- 0
  for (f in st$factors) {
    brought <- any(sapply(st$interactions, function(i) f$symbol %in% i && !(label_of(i) %in% st$pool)))
    if (!(f$symbol %in% st$pool) || brought) { inest <- c(inest, f$symbol); dsum <- dsum + f$levels - 1 }
  }
  for (k in seq_along(st$interactions)) if (!(labels[length(st$factors) + k] %in% st$pool))
    dsum <- dsum + df[length(st$factors) + k]
  # n_e of an estimate: se.fit² / σ̂² = 1/n_e of lm over the terms in the estimate, at its levels.
  est_terms <- c(inest, unlist(lapply(st$interactions, function(i) if (!(label_of(i) %in% st$pool)) paste0(i[1], ":", i[2]))))
  fit_lm <- lm(as.formula(paste("v ~", if (length(est_terms)) paste(est_terms, collapse = " + ") else "1")), data = d)
  ne_at <- function(lv, mu_lv) {
    if (length(lv) == 0 || is.na(mu_lv)) return(NA)
    nd <- data.frame(row.names = 1)
    for (s in inest) nd[[s]] <- factor(lv[[s]], levels = levels(d[[s]]))
    p <- predict(fit_lm, nd, se.fit = TRUE)
    # The program's estimate is lm's fitted value at those levels.
    stopifnot(abs(p$fit - mu_lv) < 1e-9 * max(1, abs(mu_lv)))
    summary(fit_lm)$sigma^2 / p$se.fit^2
  }
  newl <- st$new
  if (st$response %in% c("smaller", "larger", "nominal", "variation", "zero", "reference"))
    for (f in st$factors) if (is.null(newl[[f$symbol]])) newl[[f$symbol]] <- which.max(effects[[f$symbol]])
  mu <- function(lv) {
    if (length(lv) == 0) return(NA)
    x <- Tbar
    for (s in inest) x <- x + effects[[s]][lv[[s]]] - Tbar
    for (i in st$interactions) if (!(label_of(i) %in% st$pool)) {
      fa <- st$factors[[which(sapply(st$factors, function(f) f$symbol) == i[1])]]
      fb <- st$factors[[which(sapply(st$factors, function(f) f$symbol) == i[2])]]
      cell <- mean(resp[factor_levels(st, fa) == lv[[i[1]]] & factor_levels(st, fb) == lv[[i[2]]]])
      x <- x + cell - effects[[i[1]]][lv[[i[1]]]] - effects[[i[2]]][lv[[i[2]]]] + Tbar
    }
    x
  }
  munew <- mu(newl); muold <- mu(st$old)
  ne <- ne_at(newl, munew); neold <- ne_at(st$old, muold)
  half_of <- function(n_e) if (!is.na(Ve) && !is.na(n_e)) sqrt(qf(0.95, 1, final$df) * Ve / n_e) else NA
  half <- half_of(ne); halfold <- half_of(neold)
  conf <- function(y, m, n_e) {
    if (length(y) == 0) return(c("-", "-", "-"))
    v <- ratio(y, st$response); r <- if (st$response == "mean") length(y) else 1
    h <- if (is.na(n_e)) NA else sqrt(qf(0.95, 1, final$df) * Ve * (1 / n_e + 1 / r))
    c(fmt(v), fmt(h), if (is.na(m)) "-" else as.integer(abs(v - m) <= h))
  }
  cn <- conf(st$confirm_new, munew, ne); co <- conf(st$confirm_old, muold, neold)
  gain <- NA; repro <- NA
  if (cn[1] != "-" && co[1] != "-") {
    gain <- as.numeric(cn[1]) - as.numeric(co[1])
    if (!is.na(munew - muold) && munew - muold > 0) repro <- gain / (munew - muold) * 100
  }
  list(resp = resp, runmean = rowMeans(st$data), rows = rows, ST = ST, N = length(values), final = final, Ve = Ve,
       Tbar = Tbar, effects = effects, widths = widths, ne = ne, half = half, munew = munew, muold = muold,
       neold = neold, halfold = halfold,
       cn = cn, co = co, gain = gain, repro = repro)
}

write_study <- function(con, st) {
  m <- arrays[[st$array]]
  writeLines(sprintf("study %s %s %s %d", st$name, st$array, st$response, st$n), con)
  if (!is.null(st$signal)) writeLines(paste("signal", length(st$signal), paste(st$signal, collapse = " ")), con)
  for (f in st$factors) writeLines(paste("factor", f$symbol, f$levels, paste(f$dummy, collapse = ","), paste(f$cols, collapse = " ")), con)
  for (i in st$interactions) writeLines(paste("interaction", i[1], i[2]), con)
  for (p in st$pool) writeLines(paste("pool", p), con)
  kv <- function(l) paste(unlist(lapply(names(l), function(k) c(k, l[[k]]))), collapse = " ")
  writeLines(trimws(paste("new", kv(st$new))), con)
  writeLines(trimws(paste("old", kv(st$old))), con)
  writeLines(trimws(paste("confirm new", paste(fmt2(st$confirm_new), collapse = " "))), con)
  writeLines(trimws(paste("confirm old", paste(fmt2(st$confirm_old), collapse = " "))), con)
  for (r in 1:nrow(m)) writeLines(paste("data", r, paste(fmt2(st$data[r, ]), collapse = " ")), con)
  a <- analyse(st)
  for (r in 1:nrow(m)) writeLines(paste("response", r, fmt(a$runmean[r]), fmt(a$resp[r])), con)
  for (row in a$rows) writeLines(paste(c("row", row), collapse = " "), con)
  writeLines(paste("total", a$N - 1, fmt(a$ST)), con)
  writeLines(paste("final", a$final$df, fmt(a$Ve)), con)
  writeLines(paste("grand", fmt(a$Tbar)), con)
  for (f in st$factors) {
    s <- f$symbol; w <- a$widths[[s]]
    writeLines(paste("effect", s, fmt(w), 1 + sum(a$widths > w + 1e-12), paste(sapply(a$effects[[s]], fmt), collapse = " ")), con)
  }
  writeLines(paste("predict", fmt(a$ne), fmt(a$half), fmt(a$munew), fmt(a$muold), fmt(a$neold), fmt(a$halfold)), con)
  writeLines(paste(c("confirmed new", a$cn), collapse = " "), con)
  writeLines(paste(c("confirmed old", a$co), collapse = " "), con)
  writeLines(paste("gain", fmt(a$gain), fmt(a$repro)), con)
  writeLines("end", con)
}
fmt2 <- function(x) sprintf("%.2f", x)

# The half-normal plot of a study whose columns and factors are all 2-level: the effect of
# every column of the array on the runs' responses (the run means, or η), |mean at level 2 −
# mean at level 1|, sorted (ties in column order), at qnorm(0.5 + 0.5 (i − 0.5)/m), and
# Lenth's margin: s0 = 1.5 median|c|, PSE = 1.5 median{|c| < 2.5 s0}, ME = qt(0.975, m/3) PSE.
#   halfnormal NAME ; point LABEL effect quantile beyond(1/0) ... ; lenth s0 pse me ; end
#   halfnormal NAME refused
write_halfnormal <- function(con, st) {
  m <- arrays[[st$array]]
  if (any(m == 3) || any(sapply(st$factors, function(f) f$levels != 2))) {
    writeLines(sprintf("halfnormal %s refused", st$name), con)
    return(invisible())
  }
  resp <- sapply(1:nrow(m), function(r) ratio(st$data[r, ], st$response))
  owner <- rep("e", ncol(m))
  for (f in st$factors) owner[f$cols] <- f$symbol
  col_of <- function(s) st$factors[[which(sapply(st$factors, function(f) f$symbol) == s)]]$cols[1]
  for (i in st$interactions) owner[interaction_columns(st$array, col_of(i[1]), col_of(i[2]))] <- label_of(i)
  c <- sapply(1:ncol(m), function(k) abs(mean(resp[m[, k] == 2]) - mean(resp[m[, k] == 1])))
  o <- order(c); k <- length(c)
  s0 <- 1.5 * median(c); pse <- 1.5 * median(c[c < 2.5 * s0]); me <- qt(0.975, k / 3) * pse
  writeLines(sprintf("halfnormal %s", st$name), con)
  for (i in 1:k) writeLines(paste("point", owner[o[i]], fmt(c[o[i]]), fmt(qnorm(0.5 + 0.5 * (i - 0.5) / k)),
                                  as.integer(c[o[i]] > me)), con)
  writeLines(paste("lenth", fmt(s0), fmt(pse), fmt(me)), con)
  writeLines("end", con)
}

fac <- function(symbol, cols, levels = 2, dummy = 0) list(symbol = symbol, cols = cols, levels = levels, dummy = dummy)
# Observations: a base, an effect of every factor's level (some strong, some weak), scatter
# that differs by run where the characteristic is of scatter, all above 0.
make_data <- function(st, base, spread) {
  m <- arrays[[st$array]]; runs <- nrow(m)
  mu <- rep(base, runs); sd <- rep(spread, runs)
  for (k in seq_along(st$factors)) {
    f <- st$factors[[k]]; l <- factor_levels(st, f)
    mu <- mu + c(0, 1.6, -0.9, 2.2, -1.4, 0.8)[l] * (base / 10) / k
    sd <- sd * c(1, 1.5, 0.7, 1.2, 0.9, 1.3)[l]^(1 / k)
  }
  round(matrix(rnorm(runs * st$n, rep(mu, each = st$n), rep(sd, each = st$n)), runs, st$n, byrow = TRUE), 2)
}
confirm_data <- function(k, centre, spread) round(rnorm(k, centre, spread), 2)
# Dynamic observations: y = β M (+ a start about the reference point) with β moved by the
# factors' levels and a noise that grows with some of them; j0 at each signal level.
make_dynamic <- function(st, beta, spread) {
  m <- arrays[[st$array]]; runs <- nrow(m); k <- length(st$signal); j0 <- st$n / k
  b <- rep(beta, runs); sd <- rep(spread, runs)
  for (i in seq_along(st$factors)) {
    l <- factor_levels(st, st$factors[[i]])
    b <- b * c(1, 1.15, 0.9, 1.05)[l]^(1 / i); sd <- sd * c(1, 1.4, 0.8, 1.1)[l]^(1 / i)
  }
  M <- rep(st$signal, each = j0)
  t(sapply(1:runs, function(r) round(st$start + b[r] * M + rnorm(length(M), 0, sd[r]), 2)))
}

studies <- list(
  list(name = "l8-mean", array = "L8", response = "mean", n = 1,
       factors = list(fac("A", 1), fac("B", 2), fac("C", 4), fac("D", 7)),
       interactions = list(c("A", "B")), pool = c("D"),
       new = list(A = 2, B = 1, C = 2, D = 1), old = list(A = 1, B = 1, C = 1, D = 2), base = 20, spread = 0.8,
       nconf = c(3, 2)),
  list(name = "l8-mean-n3", array = "L8", response = "mean", n = 3,
       factors = list(fac("A", 1), fac("B", 2), fac("C", 4)),
       interactions = list(c("A", "B")), pool = c(),
       new = list(A = 2, B = 2, C = 1), old = list(), base = 30, spread = 1.5, nconf = c(4, 0)),
  list(name = "l9-larger", array = "L9", response = "larger", n = 3,
       factors = list(fac("A", 1, 3), fac("B", 2, 3)),
       interactions = list(c("A", "B")), pool = c("A\u00d7B"),
       new = list(), old = list(A = 1, B = 1), base = 40, spread = 3, nconf = c(5, 5)),
  list(name = "l12-smaller", array = "L12", response = "smaller", n = 4,
       factors = list(fac("A", 1), fac("B", 2), fac("C", 3), fac("D", 4), fac("E", 5), fac("F", 6), fac("G", 7)),
       interactions = list(), pool = c("F", "G"),
       new = list(), old = list(A = 2, B = 2, C = 2, D = 2, E = 2, F = 2, G = 2), base = 12, spread = 1.2,
       nconf = c(4, 4)),
  list(name = "l18-nominal", array = "L18", response = "nominal", n = 4,
       factors = list(fac("A", 1), fac("B", 2, 3), fac("C", 3, 3), fac("D", 4, 2, 1), fac("E", 5, 3),
                      fac("F", 6, 3), fac("G", 7, 3)),
       interactions = list(c("A", "B")), pool = c("G"),
       new = list(), old = list(A = 1, B = 1, C = 1, D = 1, E = 1, F = 1, G = 1), base = 50, spread = 2,
       nconf = c(4, 4)),
  list(name = "l18-sensitivity", array = "L18", response = "S", n = 3,
       factors = list(fac("A", 1), fac("B", 2, 3), fac("C", 3, 3), fac("D", 5, 2, 2), fac("E", 8, 3)),
       interactions = list(), pool = c("C"),
       new = list(A = 1, B = 3, C = 2, D = 2, E = 1), old = list(A = 2, B = 1, C = 1, D = 1, E = 2), base = 50,
       spread = 2, nconf = c(3, 3)),
  list(name = "l27-variation", array = "L27", response = "variation", n = 3,
       factors = list(fac("A", 1, 3), fac("B", 2, 3), fac("C", 5, 3), fac("D", 9, 3), fac("E", 10, 3)),
       interactions = list(c("A", "B"), c("A", "C")), pool = c("E"),
       new = list(), old = list(A = 2, B = 2, C = 2, D = 2, E = 2), base = 25, spread = 1, nconf = c(3, 3)),
  list(name = "l32-mean-n2", array = "L32", response = "mean", n = 2,
       factors = list(fac("A", 1), fac("B", 2), fac("C", 4), fac("D", 8), fac("E", 16), fac("F", c(5, 10, 15), 4)),
       interactions = list(c("A", "B"), c("C", "D")), pool = c("E", "C\u00d7D"),
       new = list(A = 2, B = 2, C = 1, D = 2, E = 1, F = 4), old = list(A = 1, B = 1, C = 1, D = 1, E = 1, F = 1),
       base = 15, spread = 0.6, nconf = c(2, 2)),
  list(name = "l16-mean-four", array = "L16", response = "mean", n = 1,
       factors = list(fac("A", c(1, 2, 3), 4), fac("B", 4), fac("C", 8)),
       interactions = list(c("B", "C")), pool = c(),
       new = list(A = 3, B = 1, C = 2), old = list(A = 1, B = 2, C = 2), base = 10, spread = 0.5, nconf = c(1, 1)),
  list(name = "l8-zero", array = "L8", response = "zero", n = 6, signal = c(10, 20, 30), start = 0,
       factors = list(fac("A", 1), fac("B", 2), fac("C", 4), fac("D", 7)),
       interactions = list(c("A", "B")), pool = c("C"),
       new = list(), old = list(A = 1, B = 1, C = 1, D = 1), base = 2, spread = 1.5, nconf = c(6, 3)),
  list(name = "l9-reference", array = "L9", response = "reference", n = 4, signal = c(1.5, 3, 4.5, 6), start = 20,
       factors = list(fac("A", 1, 3), fac("B", 2, 3), fac("C", 3, 3)),
       interactions = list(), pool = c(),
       new = list(A = 1, B = 2, C = 3), old = list(A = 2, B = 2, C = 2), base = 5, spread = 0.6, nconf = c(8, 4)),
  list(name = "l36-nominal", array = "L36(2^11×3^12)", response = "nominal", n = 3,
       factors = c(lapply(1:8, function(k) fac(LETTERS[k], k)), lapply(1:11, function(k) fac(LETTERS[8 + k], 11 + k, 3))),
       interactions = list(), pool = c("H", "S"),
       new = list(), old = as.list(setNames(rep(1, 19), LETTERS[1:19])), base = 40, spread = 2, nconf = c(3, 3)),
  list(name = "l25-mean-interaction", array = "L25(5^6)", response = "mean", n = 2,
       factors = list(fac("A", 1, 5), fac("B", 2, 5)),
       interactions = list(c("A", "B")), pool = c(),
       new = list(A = 4, B = 2), old = list(A = 1, B = 1), base = 20, spread = 0.7, nconf = c(2, 2)),
  list(name = "l16-four-larger", array = "L16(4^5)", response = "larger", n = 3,
       factors = list(fac("A", 1, 4), fac("B", 2, 4), fac("C", 3, 4), fac("D", 4, 3, 2)),
       interactions = list(), pool = c(),
       new = list(), old = list(A = 1, B = 1, C = 1, D = 1), base = 30, spread = 2, nconf = c(3, 3)),
  # Dummy levels of each kind: 4→1 (a 3-level factor on a 4-level column), 3→1 with 4→2 (a
  # 2-level one), 5→1 with 6→4 (a 4-level one on the 6-level column); each level then stands
  # on its own count of runs.
  list(name = "l16-four-dummies", array = "L16(4^5)", response = "mean", n = 2,
       factors = list(fac("A", 1, 3, 1), fac("B", 2, 4), fac("C", 3, 4), fac("D", 4, 2, c(1, 2))),
       interactions = list(), pool = c(),
       new = list(A = 2, B = 1, C = 1, D = 1), old = list(A = 1, B = 2, C = 3, D = 2), base = 20, spread = 0.8,
       nconf = c(2, 2)),
  list(name = "l18-six-dummies", array = "L18(6^1\u00d73^6)", response = "nominal", n = 3,
       factors = list(fac("A", 1, 4, c(1, 4)), fac("B", 2, 3), fac("C", 3, 3), fac("D", 4, 3)),
       interactions = list(), pool = c("D"),
       new = list(), old = list(A = 2, B = 1, C = 1, D = 1), base = 40, spread = 2, nconf = c(3, 3)),
  # A map of different levels in reverse order on L25: A's column levels 4 and 5 run as 2 and
  # 1, C's 3, 4 and 5 as 2, 1 and 1 (a map read backwards puts other runs at each level).
  list(name = "l25-reversed-dummies", array = "L25(5^6)", response = "mean", n = 2,
       factors = list(fac("A", 1, 3, c(2, 1)), fac("B", 2, 5), fac("C", 3, 2, c(2, 1, 1))),
       interactions = list(), pool = c(),
       new = list(A = 2, B = 1, C = 1), old = list(A = 1, B = 2, C = 2), base = 20, spread = 0.7, nconf = c(2, 2))
)

dir.create(dirname(out), showWarnings = FALSE, recursive = TRUE)
con <- file(out, "w")
hn <- file(file.path(dirname(out), "arrays_halfnormal.txt"), "w")
writeLines("# Generated by tools/arrays_reference.R; do not edit.", con)
writeLines("# Generated by tools/arrays_reference.R; do not edit.", hn)
for (st in studies) {
  current_signal <- st$signal
  if (is.null(st$signal)) {
    st$data <- make_data(st, st$base, st$spread)
    st$confirm_new <- if (st$nconf[1] > 0) confirm_data(st$nconf[1], st$base * 1.1, st$spread) else numeric(0)
    st$confirm_old <- if (st$nconf[2] > 0) confirm_data(st$nconf[2], st$base, st$spread * 1.3) else numeric(0)
  } else {
    # The confirmation at each signal level alike: nconf / k observations a level.
    st$data <- make_dynamic(st, st$base, st$spread)
    line <- function(count, beta, sd) {
      M <- rep(st$signal, each = count / length(st$signal))
      round(st$start + beta * M + rnorm(length(M), 0, sd), 2)
    }
    st$confirm_new <- line(st$nconf[1], st$base * 1.1, st$spread * 0.8)
    st$confirm_old <- line(st$nconf[2], st$base, st$spread * 1.2)
  }
  write_study(con, st)
  write_halfnormal(hn, st)
}
close(con)
close(hn)
