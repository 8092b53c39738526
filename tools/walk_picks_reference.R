#!/usr/bin/env Rscript
# The numbers the evaluation and confirmation screens should show for a study's data file,
# computed from the file alone with R (tapply, aov, lm, predict, qf, qt): what
# tools/walk_picks_routes.py compares every shown number with.
#
#   Rscript tools/walk_picks_reference.R DATA_FILE L n SYMBOLS KEPT POOLED ERRORS [LABEL ...] \
#           [pick:SIDE:OUTER:LABEL+LABEL ...] [confirm:N]
#
# DATA_FILE: the data screen's file (18 rows of quoted cells in CP932: a blank row, the
# headings, runs 1..16; per outer level n data and their count). L: the levels of the outer
# factor R (1 without). SYMBOLS: the 15 column symbols of the L16 array, comma-separated
# ("e" for an error column). KEPT: the sources the ANOVA keeps (its starred rows),
# comma-separated ("A,B,AB,R,RA"); POOLED: the sources it pools into the error (its ○ rows,
# "-" for none); every other source stays a source of its own. ERRORS "one": one error, the
# residual of lm(y ~ every source not pooled) (the pooled sources with the error within the
# runs); "strata": with R the between-run error e1 (the run stratum of
# aov(y ~ every source not pooled + Error(run))) and the within-run error e2.
#
# Each LABEL is a row of the level tables ("A1", "A1B2", "R2", "R1A2", "MEAN" for the grand
# mean): "level LABEL mean half" with the mean of the data at those levels and the 95 %
# half-width sqrt(qf(0.95, 1, phi) Ve / ne) (ne the count of those data; Ve the within-run
# error for a row with R, else the between-run error). Each pick:SIDE:OUTER:PICKS (PICKS
# "A1+B2", "-" for none) gives "pmean SIDE OUTER fit half": the fit of lm(y ~ KEPT) at those
# levels (and R at OUTER; OUTER 1 without R), averaged over the levels of the factors they do
# not name, and its half-width by the rule of the process mean (Taguchi's effective
# replication): ne = N / (1 + the degrees of freedom of the sources the picks star),
# h = sqrt(F1 Ve1 / ne), plus F2 Ve2 / (N / the starred R sources' degrees of freedom) when
# an R source is starred (see starred below). With
# confirm:N the limit of N confirmation runs follows each pmean line: "limit SIDE OUTER h'"
# with 1/N added to 1/ne, shared between the error terms as their starred sums are.
args <- commandArgs(trailingOnly = TRUE)
if (length(args) < 7) stop("usage: walk_picks_reference.R DATA_FILE L n SYMBOLS KEPT POOLED ERRORS [LABEL ...] [pick:...] [confirm:N]")
path <- args[1]
L <- as.integer(args[2])
n <- as.integer(args[3])
symbols <- strsplit(args[4], ",")[[1]]
kept <- strsplit(args[5], ",")[[1]]
pooled <- if (args[6] == "-") character(0) else strsplit(args[6], ",")[[1]]
errors <- args[7]
rest <- args[-(1:7)]
confirm_runs <- as.numeric(sub("^confirm:", "", grep("^confirm:", rest, value = TRUE)))
pick_args <- grep("^pick:", rest, value = TRUE)
labels <- setdiff(rest, c(pick_args, grep("^confirm:", rest, value = TRUE)))
stopifnot(length(symbols) == 15)

# ---------------------------------------------------------------- the data

con <- file(path, encoding = "CP932")
lines <- readLines(con, warn = FALSE)
close(con)
while (length(lines) && !nzchar(lines[length(lines)])) lines <- lines[-length(lines)]
cells <- gsub('^"|"$', "", lines)
cols <- 1 + L * (n + 1)
stopifnot(length(cells) >= 18 * cols)
grid <- matrix(cells[1:(18 * cols)], nrow = 18, byrow = TRUE)
rows <- list()
for (run in 1:16) for (o in 1:L) for (s in 1:n) {
  v <- as.numeric(grid[run + 2, 1 + (o - 1) * (n + 1) + s])
  rows[[length(rows) + 1]] <- c(run = run, R = o, y = v)
}
d <- as.data.frame(do.call(rbind, rows))
for (c in 1:15) {
  # Column c of the standard L16 array: the level is 1 + the parity of the bits of run - 1
  # under the column number's four bits read in reverse.
  b <- as.integer(intToBits(c))[1:4]
  mask <- sum(b * c(8, 4, 2, 1))
  d[[paste0("c", c)]] <- factor(sapply(d$run, function(r) 1 + (sum(as.integer(intToBits(bitwAnd(mask, r - 1)))) %% 2)))
}
d$R <- factor(d$R)
d$run <- factor(d$run)

# The letters of a factor name its column: a one-letter symbol.
column_of <- function(letter) {
  i <- which(symbols == letter)
  if (length(i) != 1) stop(paste("no column for", letter))
  paste0("c", i)
}
# The columns of a source in a design matrix, one degree of freedom each: a column of the
# array as -1 / +1, R by its sum contrasts (L - 1 columns), R crossed with a column (or an
# interaction of columns) their products. Coded so, a source crossed with R keeps its own
# degrees of freedom whether or not the source itself is in the model.
source_columns <- function(src, frame) {
  parts <- strsplit(src, "")[[1]]
  withR <- parts[1] == "R"
  fs <- if (withR) parts[-1] else parts
  x <- matrix(1, nrow(frame), 1)
  for (f in fs) x <- x * ifelse(as.character(frame[[column_of(f)]]) == "1", 1, -1)
  if (withR) {
    r <- contr.sum(L)[as.integer(as.character(frame$R)), , drop = FALSE]
    x <- r * as.vector(x)
  }
  x
}
design <- function(srcs, frame) do.call(cbind, c(list(rep(1, nrow(frame))), lapply(srcs, source_columns, frame = frame)))
fit_of <- function(srcs) lm.fit(design(srcs, d), d$y)

fit <- fit_of(kept)
N <- nrow(d)
# Every source of the table: the columns (an error column "e" is pooled by its name), R and
# R crossed with each column.
sources <- unique(symbols[symbols != "e"])
if (L > 1) sources <- c(sources, "R", paste0("R", sources))
unpooled <- setdiff(sources, pooled)

# ---------------------------------------------------------------- the error terms

whole <- fit_of(unpooled)
if (L == 1 || errors == "one") {
  phi1 <- phi2 <- N - whole$rank
  Ve1 <- Ve2 <- sum(whole$residuals^2) / phi1
} else {
  # The run stratum: the run means' residual after the between-run sources (R and the
  # sources crossed with it vary within the runs).
  inner <- unpooled[substr(unpooled, 1, 1) != "R"]
  runs <- aggregate(d$y, by = list(run = d$run), FUN = mean)
  frame <- d[match(runs$run, d$run), ]
  between <- lm.fit(design(inner, frame), runs$x)
  phi1 <- 16 - between$rank
  Ve1 <- sum(between$residuals^2) * (N / 16) / phi1
  phi2 <- N - whole$rank - phi1
  Ve2 <- (sum(whole$residuals^2) - sum(between$residuals^2) * (N / 16)) / phi2
}
cat(sprintf("errors %.10g %d %.10g %d\n", Ve1, phi1, Ve2, phi2))

# ---------------------------------------------------------------- the level tables

# The rows of d at the levels a label names ("R1A2B1": R at 1, A at 2, B at 1).
matching <- function(label) {
  keep <- rep(TRUE, N)
  if (label == "MEAN") return(keep)
  for (i in seq(1, nchar(label), by = 2)) {
    f <- substr(label, i, i); lv <- substr(label, i + 1, i + 1)
    col <- if (f == "R") "R" else column_of(f)
    keep <- keep & as.character(d[[col]]) == lv
  }
  keep
}
for (label in labels) {
  m <- matching(label)
  withR <- substr(label, 1, 1) == "R" && label != "MEAN"
  Ve <- if (withR && L > 1) Ve2 else Ve1
  phi <- if (withR && L > 1) phi2 else phi1
  half <- if (label == "MEAN") NA else sqrt(qf(0.95, 1, phi) * Ve / sum(m))
  cat(sprintf("level %s %.10g %.10g\n", label, mean(d$y[m]), half))
}

# ---------------------------------------------------------------- process means

# The sources the picks star: every combination of a pick's factors that the kept sources
# hold, and for a pick at an outer level ("R1A2") the same crossed with R, and R itself.
# Picks of inner levels star no R source, though the estimate at an outer level takes that
# level's mean: the rule of the process mean counts the sources the picks name.
starred <- function(picks) {
  found <- c()
  for (p in picks) {
    withR <- substr(p, 1, 1) == "R"
    s <- if (withR) substr(p, 3, nchar(p)) else p
    fs <- substring(s, seq(1, nchar(s), 2), seq(1, nchar(s), 2))
    for (m in seq_along(fs)) for (sub in combn(fs, m, simplify = FALSE)) {
      for (r in if (withR) c("", "R") else "") {
        src <- paste0(r, paste(sub, collapse = ""))
        if (src %in% kept) found <- c(found, src)
      }
    }
    if (withR && "R" %in% kept) found <- c(found, "R")
  }
  unique(found)
}
for (arg in pick_args) {
  parts <- strsplit(arg, ":")[[1]]
  side <- parts[2]; o <- as.integer(parts[3])
  picks <- if (parts[4] == "-") character(0) else strsplit(parts[4], "\\+")[[1]]
  # Every observation with the picked levels set: the fit averaged over the levels of the
  # factors the picks do not name (the array balances them).
  nd <- d
  if (L > 1) nd$R <- factor(o, levels = levels(d$R))
  for (p in picks) for (i in seq(1, nchar(p), by = 2)) {
    col <- column_of(substr(p, i, i))
    nd[[col]] <- factor(substr(p, i + 1, i + 1), levels = levels(d[[col]]))
  }
  value <- mean(design(kept, nd) %*% fit$coefficients)
  src <- starred(picks)
  isR <- substr(src, 1, 1) == "R"
  df_of <- function(s) if (substr(s, 1, 1) == "R") L - 1 else 1
  S1 <- sum(vapply(src[!isR], df_of, numeric(1)))
  S2 <- sum(vapply(src[isR], df_of, numeric(1)))
  F1 <- qf(0.95, 1, phi1)
  ne <- N / (S1 + 1)
  V <- F1 * Ve1 / ne
  if (S2 > 0) V <- V + qf(0.95, 1, phi2) * Ve2 * S2 / N
  cat(sprintf("pmean %s %d %.10g %.10g\n", side, o, value, sqrt(V)))
  for (Nc in confirm_runs) {
    if (S2 == 0) {
      h <- sqrt((1 / ne + 1 / Nc) * F1 * Ve1)
    } else {
      S <- S1 + S2
      h <- sqrt((1 / ne + (S1 / S) / Nc) * F1 * Ve1 + (S2 / N + (S2 / S) / Nc) * qf(0.95, 1, phi2) * Ve2)
    }
    cat(sprintf("limit %s %d %.10g %g\n", side, o, h, Nc))
  }
}
