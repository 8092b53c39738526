#!/usr/bin/env Rscript
# Reference process means of picked levels from R, with their half-widths and the limits
# of a confirmation experiment: for measured data on the L16 array, with and without the
# outer factor R (at 2 and 3 levels), with a 3-level and a 7-level factor, and in a
# split-plot study, the marked sources of each case include every lower-order source of a
# marked interaction; the fitted value of lm(y ~ the marked terms) at the picked levels
# (predict) is what the picks, finished by the selection button and combined by the
# process-mean button, must show. Writes tests/fixtures/processmean/picks_reference.txt
# (committed; the tests read it, so the build needs no R).
#
#   Rscript tools/picks_reference.R [output file]
#
# The data lie on a lattice of 0.16 x n x L (n data per run and outer level, L outer
# levels), so that every level mean of the tables of 2-level factors has two decimals and
# the shown tables lose nothing: there the shown estimate must equal the fitted value
# rounded to two decimals. The estimate is the sum of the shown terms, each rounded to two
# decimals; where a term is a combined mean (a 3- or 7-level factor, whose level means
# are the fit of lm(y ~ idle column + factor) averaged over the two levels of the idle
# column, within each outer level for its table crossed with R) the case gives a
# tolerance of 0.01.
#
# The half-widths follow the rules of the process mean (Taguchi's effective replication):
# ne = N / (1 + the degrees of freedom of the sources the picks star), N = 16 n L, with
# the degrees of freedom of each source as the design gives it: 1 for a 2-level factor or
# an interaction of two, 2 for a 3-level factor, L - 1 times the factor's for R crossed
# with it; the 7-level factor takes the 4 of the rule of the effective degrees of freedom
# per level (the design's 6 is written beside, "designhalf", and the test states the
# difference). h = sqrt(F1 Ve1 / ne), plus F2 Ve2 / neR (neR = N / the R sources' sum)
# only when an R source is starred; in a split-plot study the sum over the stages
# F(k) Ve(k) / ne(k), ne(k) = N / (the stage's starred sum, plus 1 in stage 1), stages
# without starred sources left out. The limit of N' confirmation runs adds 1/N' to 1/ne,
# shared between the error terms in proportion to their starred sums. F = qf(0.95, 1, df).
#
# Where the rule of the process mean and R's fit part: with R and no picks the estimate
# at outer level o is R's mean at o (the fit of lm(y ~ R)), and its half-width by the rule
# is sqrt(F1 Ve1 / N) (no R source is starred), while the level table gives that mean
# sqrt(F2 Ve2 / (N / L)), the stratum R's fit takes it from; the case writes both
# ("levelhalf").
#
# Each case lists its settings, the column symbols, the levels of the relabelled columns
# ("levels col l1 .. l16", "-" for none), the split pattern, the marked sources, the
# picked labels (new levels; the old levels take the same picks at outer level "chosen";
# "sides new" when only the new levels are picked), the error terms ("errors Ve1 df1 Ve2
# df2"; in a split-plot study "stages Ve(1) df(1) .. Ve(K) df(K) [VeR dfR]"), the data cube
# (outer level x run lines of the n data columns and the count column), one line
# "expect <outer level> <fitted value>" per outer level, "half <h>", and
# "confirm <runs> <h>" per number of confirmation runs.
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/processmean/picks_reference.txt"
set.seed(20270311)

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "anova_cases.R"))

fmt <- function(x) sprintf("%.17g", x)

idle <- "\u30a2"
sym_three <- c(idle, "A12", "A13", "B", "e", "e", "C", "D", "e", "e", "F", "e", "G", "e", "H")
sym_seven <- c(idle, "A14", "A17", "-", "-", "-", "-", "B", "e", "C", "D", "e", "F", "G", "e")
sym_split <- c("A", "B", "e", "C", "AC", "e", "e", "D", "AD", "e", "e", "CD", "e", "F", "e")
three_columns <- list("2" = c(rep(1, 4), rep(2, 4), rep(NA, 8)), "3" = c(rep(NA, 8), rep(1, 4), rep(3, 4)))
seven_columns <- list("2" = c(rep(1:4, each = 2), rep(NA, 8)), "3" = c(rep(NA, 8), rep(c(1, 5, 6, 7), each = 2)))

# The level of a multi-level factor in each observation, from the standard columns (see
# tools/levels_reference.R).
multi_level <- function(d, L) {
  i <- as.integer(d$c1); a <- as.integer(d$c2)
  if (L == 3) return(ifelse(i == 2 & a == 2, 3L, a))
  b <- as.integer(d$c4)
  c(1L, 2L, 3L, 4L, 1L, 5L, 6L, 7L)[4 * (i - 1) + 2 * (a - 1) + (b - 1) + 1]
}

# The letter of a source symbol's factors: "A12" and "A14" stand for the multi-level A.
is_component <- function(s) grepl("^A1[2347]$", s)
letters_of <- function(s) if (is_component(s)) "A" else strsplit(s, "")[[1]]

# The lm term of a marked source: a column term, R, or R crossed with one; a component of
# the multi-level A stands for the idle column and A.
model_term <- function(sym, symbols) {
  if (sym == "R") return("R")
  if (substr(sym, 1, 1) == "R") {
    rest <- substr(sym, 2, nchar(sym))
    if (is_component(rest)) return("R:c1 + R:A")
    return(paste0("R:", term_of(rest, symbols)))
  }
  if (is_component(sym)) return("c1 + A")
  term_of(sym, symbols)
}

# The level of each factor letter that the picks name (R1A1B2 names A1 and B2).
picked_levels <- function(picks) {
  lv <- list()
  for (p in picks) {
    s <- if (substr(p, 1, 1) == "R") substr(p, 3, nchar(p)) else p
    for (i in seq(1, nchar(s), by = 2)) lv[[substr(s, i, i)]] <- as.integer(substr(s, i + 1, i + 1))
  }
  lv
}

pick_case <- function(name, nR, n, marked, picks, symbols = symbols_with_errors, multi = 0, pattern = NULL,
                      sides = "both") {
  q <- 0.16 * n * nR
  cube <- list()
  effect <- sample(-15:15, 16, replace = TRUE)
  for (j in 1:nR) {
    mat <- matrix(0, 16, n + 1)
    for (i in 1:16) mat[i, 1:n] <- 50 + q * (effect[i] + 3 * j + sample(-6:6, n, replace = TRUE))
    cube[[j]] <- mat
  }
  d <- long_data(1, nR, n, cube)
  if (multi > 0) d$A <- factor(multi_level(d, multi))
  terms <- unique(unlist(strsplit(sapply(marked, model_term, symbols = symbols), " \\+ ")))
  fit <- lm(as.formula(paste("y ~", paste(terms, collapse = " + "))), data = d)
  lv <- picked_levels(picks)
  expect <- c()
  for (o in 1:nR) {
    nd <- d[c(1, 1), ]
    nd$R <- factor(o, levels = levels(d$R))
    for (letter in names(lv)) {
      if (multi > 0 && letter == "A") { nd$A <- factor(lv[[letter]], levels = levels(d$A)); next }
      col <- paste0("c", which(symbols == letter))
      nd[[col]] <- factor(lv[[letter]], levels = levels(d[[col]]))
    }
    # The idle column's two levels, averaged (without a multi-level factor both rows agree).
    nd$c1 <- factor(1:2, levels = levels(d$c1))
    if (multi == 0 && "A" %in% names(lv)) nd$c1 <- factor(lv[["A"]], levels = levels(d$c1))
    expect <- c(expect, sprintf("expect %d %s", o, fmt(mean(predict(fit, newdata = nd)))))
  }
  list(name = name, nR = nR, n = n, marked = marked, picks = picks, cube = cube, expect = expect,
       symbols = symbols, multi = multi, pattern = pattern, sides = sides, d = d,
       levels = if (multi == 3) three_columns else if (multi == 7) seven_columns else NULL)
}

# ---------------------------------------------------------------- half-widths and limits

# The sources the picks star: every combination of a pick's factors (with and without R
# for a pick at an outer level) that the marked sources hold, as their symbols.
starred_sources <- function(cs) {
  marked <- sapply(cs$marked, function(s) {
    if (substr(s, 1, 1) == "R" && nchar(s) > 1) paste0("R", paste(letters_of(substr(s, 2, nchar(s))), collapse = ""))
    else if (s == "R") "R" else paste(letters_of(s), collapse = "")
  })
  found <- c()
  for (p in cs$picks) {
    withR <- substr(p, 1, 1) == "R"
    s <- if (withR) substr(p, 3, nchar(p)) else p
    fs <- substring(s, seq(1, nchar(s), 2), seq(1, nchar(s), 2))
    for (m in 1:length(fs)) for (sub in combn(fs, m, simplify = FALSE)) {
      for (r in if (withR) c("", "R") else "") {
        src <- paste0(r, paste(sub, collapse = ""))
        if (src %in% marked) found <- c(found, src)
      }
    }
    if (withR && "R" %in% marked) found <- c(found, "R")
  }
  unique(found)
}

# The degrees of freedom of a source as the design gives it (the 7-level factor: the rule's
# 4, or with design = TRUE its 6).
source_df <- function(cs, src, design = FALSE) {
  withR <- substr(src, 1, 1) == "R"
  fs <- strsplit(if (withR) substr(src, 2, nchar(src)) else src, "")[[1]]
  phi <- 1
  for (f in fs) phi <- phi * (if (f == "A" && cs$multi == 3) 2 else if (f == "A" && cs$multi == 7) (if (design) 6 else 4) else 1)
  if (withR) phi <- phi * (cs$nR - 1)
  phi
}

# The stage of a source in a split-plot study: the group of its column.
stage_of <- function(cs, src) {
  col <- which(cs$symbols == src)
  which(col <= cumsum(cs$pattern))[1]
}

# The half-width of the estimate and the limits of `runs` confirmation runs.
limits <- function(cs, runs, design = FALSE) {
  N <- 16 * cs$n * cs$nR
  src <- starred_sources(cs)
  isR <- substr(src, 1, 1) == "R"
  df <- vapply(src, function(s) source_df(cs, s, design), numeric(1))
  S2 <- sum(df[isR])
  F <- function(phi) qf(0.95, 1, phi)
  if (is.null(cs$pattern)) {
    S1 <- sum(df[!isR])
    ne <- N / (S1 + 1)
    V <- F(cs$phi1) * cs$Ve1 / ne
    if (S2 > 0) V <- V + F(cs$phi2) * cs$Ve2 / (N / S2)
    conf <- sapply(runs, function(Nc) {
      if (S2 == 0) return(sqrt((1 / ne + 1 / Nc) * F(cs$phi1) * cs$Ve1))
      S <- S1 + S2
      sqrt((1 / ne + (S1 / S) / Nc) * F(cs$phi1) * cs$Ve1 + (1 / (N / S2) + (S2 / S) / Nc) * F(cs$phi2) * cs$Ve2)
    })
    return(list(half = sqrt(V), confirm = conf))
  }
  K <- length(cs$pattern)
  stage <- vapply(src[!isR], function(s) stage_of(cs, s), numeric(1))
  Sk <- sapply(1:K, function(k) sum(df[!isR][stage == k]))
  with_e <- Sk + c(1, rep(0, K - 1))
  used <- with_e != 0
  V <- sum((F(cs$stage_df[1:K]) * cs$stage_ve[1:K] * with_e / N)[used])
  if (S2 > 0) V <- V + F(cs$stage_df[K + 1]) * cs$stage_ve[K + 1] * S2 / N
  SS <- sum(Sk[used]) + S2
  conf <- sapply(runs, function(Nc) {
    T <- sum(((with_e / N + (Sk / SS) / Nc) * F(cs$stage_df[1:K]) * cs$stage_ve[1:K])[used])
    if (S2 > 0) T <- T + (S2 / N + (S2 / SS) / Nc) * F(cs$stage_df[K + 1]) * cs$stage_ve[K + 1]
    sqrt(T)
  })
  list(half = sqrt(V), confirm = conf)
}

runs_of_confirmation <- c(1, 5)

write_case <- function(con, cs) {
  writeLines(sprintf("case %s", cs$name), con)
  writeLines(sprintf("outer %d", cs$nR), con)
  writeLines(sprintf("perrun %d", cs$n), con)
  writeLines(paste("symbols", paste(cs$symbols, collapse = " ")), con)
  for (col in names(cs$levels)) {
    lv <- cs$levels[[col]]
    writeLines(paste("levels", col, paste(ifelse(is.na(lv), "-", lv), collapse = " ")), con)
  }
  if (!is.null(cs$pattern)) writeLines(paste("pattern", paste(cs$pattern, collapse = " ")), con)
  writeLines(paste("marked", paste(cs$marked, collapse = " ")), con)
  writeLines(paste(c("picks", cs$picks), collapse = " "), con)
  if (cs$sides != "both") writeLines(paste("sides", cs$sides), con)
  if (cs$multi > 0) writeLines("tolerance 0.01", con)
  if (is.null(cs$pattern)) {
    writeLines(sprintf("errors %s %d %s %d", fmt(cs$Ve1), cs$phi1, fmt(cs$Ve2), cs$phi2), con)
  } else {
    K <- length(cs$pattern) + (cs$nR > 1)
    writeLines(paste("stages", paste(sprintf("%s %d", sapply(cs$stage_ve[1:K], fmt), cs$stage_df[1:K]), collapse = " ")), con)
  }
  writeLines("data", con)
  for (j in 1:cs$nR) for (i in 1:16) writeLines(paste(sprintf("%.15g", cs$cube[[j]][i, ]), collapse = " "), con)
  writeLines(cs$expect, con)
  lim <- limits(cs, runs_of_confirmation)
  writeLines(sprintf("half %s", fmt(lim$half)), con)
  if (cs$multi == 7) writeLines(sprintf("designhalf %s", fmt(limits(cs, runs_of_confirmation, design = TRUE)$half)), con)
  if (length(cs$picks) == 0 && cs$nR > 1) {
    # The level table's half-width of R1's mean: the outer factor's error over N / L data.
    writeLines(sprintf("levelhalf R1 %s", fmt(sqrt(qf(0.95, 1, cs$phi2) * cs$Ve2 / (16 * cs$n)))), con)
  }
  for (i in seq_along(runs_of_confirmation))
    writeLines(sprintf("confirm %d %s", runs_of_confirmation[i], fmt(lim$confirm[i])), con)
  writeLines("end", con)
}

cases <- list(
  pick_case("pair_and_factor", 1, 2, c("A", "B", "AB", "C"), c("A1B2", "C1")),
  pick_case("two_pairs_share_A", 1, 2, c("A", "B", "AB", "C", "AC"), c("A1B2", "A1C1")),
  pick_case("main_effects", 1, 3, c("A", "C", "D"), c("A2", "C1", "D2")),
  pick_case("outer_pairs_share_RA", 2, 2, c("A", "B", "C", "AB", "AC", "R", "RA", "RB", "RC", "RAB", "RAC"),
            c("R1A1B2", "R1A1C1")),
  pick_case("outer_pair_R3", 3, 1, c("A", "B", "AB", "R", "RA", "RB", "RAB"), c("R1A2B1")),
  pick_case("outer_factor_and_factor", 2, 2, c("A", "B", "R", "RA"), c("R1A2", "B1")),
  pick_case("outer_pair_and_outer_factor", 2, 1, c("A", "B", "C", "AB", "R", "RA", "RB", "RC", "RAB"),
            c("R1A1B2", "R1C2"))
)
# Appended after the cases above, so that their random numbers are drawn after theirs.
cases <- c(cases, list(
  pick_case("three_level_and_factors", 1, 2, c("A12", "A13", "B", "C"), c("A3", "B1", "C2"), sym_three, 3),
  pick_case("three_level_R3", 3, 1, c("A12", "A13", "B", "R", "RA12", "RA13", "RB"), c("R1A2", "R1B2"), sym_three, 3),
  pick_case("seven_level_and_factors", 1, 2, c("A14", "A17", "B", "D"), c("A5", "B2", "D1"), sym_seven, 7),
  pick_case("split_pair_and_factor", 1, 2, c("A", "C", "AC", "D"), c("A1C2", "D1"), sym_split, pattern = c(3, 12)),
  pick_case("split_outer_R2", 2, 2, c("A", "C", "D", "R", "RD"), c("A2", "C1", "R1D2"), sym_split, pattern = c(3, 12)),
  pick_case("outer_no_picks", 2, 2, c("A", "R"), character(0), sides = "new")
))

# The error terms, drawn after every case's data so that the data above stay as they were.
set.seed(20270312)
for (i in seq_along(cases)) {
  cases[[i]]$Ve1 <- round(runif(1, 0.5, 4), 3); cases[[i]]$phi1 <- sample(2:20, 1)
  cases[[i]]$Ve2 <- round(runif(1, 0.5, 4), 3); cases[[i]]$phi2 <- sample(2:20, 1)
  cases[[i]]$stage_ve <- round(runif(4, 0.5, 4), 3); cases[[i]]$stage_df <- sample(2:20, 4)
}

dir.create(dirname(out), showWarnings = FALSE, recursive = TRUE)
con <- file(out, "w")
writeLines("# Generated by tools/picks_reference.R from R (lm, predict, qf); do not edit.", con)
for (cs in cases) write_case(con, cs)
close(con)
cat(sprintf("%d cases written to %s\n", length(cases), out))
