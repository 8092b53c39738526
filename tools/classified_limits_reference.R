#!/usr/bin/env Rscript
# Reference confidence half-widths of classified process means: for the pick sets of
# tests/fixtures/classified/classified_estimates_reference.txt (the process means R gives
# for the class studies of tests/fixtures/classified/classified_reference.txt), the "±" the
# evaluation screen shows beside each process mean and the "±" of a confirmation of Nc runs
# the confirmation screen shows. Writes tests/fixtures/classified/classified_limits_reference.txt
# (committed; the tests read it, so the build needs no R).
#
#   Rscript tools/classified_limits_reference.R [output file] [class studies] [process means]
#
# For each study:
# - the error terms: the rows G, H, I (and RG, RH, RI with an outer factor) pooled into the
#   errors of R's weighted aov table as the ANOVA screen pools them (each row's sum of
#   squares as the table shows it, three decimals; the tests between the errors at 5 %
#   with qf), Ve1 phi1 and, with an outer factor, Ve2 phi2;
# - N = 16 nS L e, with L the outer levels and e the classes analysed (C - 1 for ordered
#   shares, C otherwise);
# - the starred df of a pick set: the aov df (times the class factor of the table) of its
#   marked terms without R, plus e, and of its marked R terms; ne1 = N / the first,
#   ne2 = N / the second (none without R terms);
# - each half-width qt(0.975, phi1) * sqrt(f Ve1 / ne1), with a second term
#   qt(0.975, phi2)^2 f Ve2 / ne2 under the root when R terms are marked; f = p (1 - p)
#   for shares (p the process mean shown, a fraction; Ve / 10000; the result x 100) and
#   f = m for the multi kinds (m the process mean shown); at a share of 0 % or 100 %, and
#   at a multi-kind process mean of 0, each term takes q (1 - q), q = 1 / (2 ne), for f (the
#   term the level tables give an average of 0);
# - on the new side, a confirmation of Nc runs: each term's 1 / ne becomes 1 / ne + its
#   share of 1 / Nc, w = 1 / (2 nS) with the first error and 1 - w with the second
#   (the whole with the first when there is no second).
# Values are shown to two decimals ("###0.00"), the confirmation's with "±" before them.
#
# Each case gives "errors Ve1 phi1 Ve2 phi2", then per pick set "counts N S1 S2 ne1 ne2"
# (S2 and ne2 -1 without R terms), "limit <outer> <class> <mean> <value> <shown>" in the
# order of the process-mean grid, "confirm <Nc> <outer> <class> <mean> <value> <shown>", and
# "boundary <Nc> <value> <shown>" (Nc 0: on the evaluation screen) for a share of 0 % or
# 100 % and for a multi-kind process mean of 0.
args <- commandArgs(trailingOnly = TRUE)
out <- if (length(args) >= 1) args[1] else "tests/fixtures/classified/classified_limits_reference.txt"
src <- if (length(args) >= 2) args[2] else "tests/fixtures/classified/classified_reference.txt"
est <- if (length(args) >= 3) args[3] else "tests/fixtures/classified/classified_estimates_reference.txt"

fmt <- function(x) sprintf("%.17g", x)
shown <- function(x) round(x, 3)  # a sum of squares or variance as the ANOVA table shows it
# Two decimals, half away from zero, as "###0.00" shows them.
two <- function(x) sprintf("%.2f", sign(x) * floor(abs(x) * 100 + 0.5 + 1e-9) / 100)

read_studies <- function(path) {
  cases <- list(); cur <- NULL; in_data <- FALSE
  for (line in readLines(path)) {
    line <- trimws(line)
    if (line == "" || startsWith(line, "#")) next
    t <- strsplit(line, " +")[[1]]
    key <- t[1]
    if (key == "case") { cur <- list(name = t[2], pattern = c(), rows = list()); in_data <- FALSE }
    else if (key == "kind") cur$kind <- t[2]
    else if (key == "classes") cur$C <- as.integer(t[2])
    else if (key == "ordered") cur$ordered <- t[2] == "1"
    else if (key == "outer") cur$nR <- as.integer(t[2])
    else if (key == "samples") cur$nS <- as.integer(t[2])
    else if (key == "pattern") cur$pattern <- as.integer(t[-1])
    else if (key == "row") cur$rows[[t[2]]] <- c(as.numeric(t[3]), as.numeric(t[4]))
    else if (key == "end") cases[[cur$name]] <- cur
  }
  cases
}

# The pick sets of the process-mean reference: side, chosen outer level, marked terms and
# the shown process means in grid order.
read_means <- function(path) {
  cases <- list(); cur <- NULL; set <- NULL
  for (line in readLines(path)) {
    line <- trimws(line)
    if (line == "" || startsWith(line, "#")) next
    t <- strsplit(line, " +")[[1]]
    key <- t[1]
    if (key == "case") cur <- list(name = t[2], sets = list())
    else if (key == "pickset") set <- list(side = t[2], chosen = as.integer(t[3]), picks = t[-(1:3)], expects = list())
    else if (key == "marked") set$marked <- t[-1]
    else if (key == "expect") set$expects[[length(set$expects) + 1]] <- list(outer = as.integer(t[2]), cls = as.integer(t[3]), shown = t[6])
    else if (key == "endset") cur$sets[[length(cur$sets) + 1]] <- set
    else if (key == "end") cases[[length(cases) + 1]] <- cur
  }
  cases
}

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)[1])), "classified_errors.R"))

# The half-width of one process mean: terms is a list of (Ve on the working scale, phi, ne,
# share of the confirmation runs).
half_width <- function(share_kind, mean, terms) {
  s <- 0
  for (t in terms) {
    q <- 1 / (2 * t$ne)
    f <- if (share_kind) {
      p <- mean / 100
      if (p == 0 || p == 1) q * (1 - q) else p * (1 - p)
    } else if (mean == 0) q * (1 - q) else mean
    s <- s + qt(0.975, t$phi)^2 * t$Ve * (1 / t$ne + t$share) * f
  }
  (if (share_kind) 100 else 1) * sqrt(s)
}

studies <- read_studies(src)
means <- read_means(est)
con <- file(out, "w")
writeLines("# Generated by tools/classified_limits_reference.R from R (aov tables, qf, qt); do not edit.", con)
for (mc in means) {
  cs <- studies[[mc$name]]
  share_kind <- cs$kind == "share"
  pool <- c("G", "H", "I")
  rpool <- if (cs$nR > 1) paste0("R", pool) else character(0)
  err <- final_errors(cs, pool, rpool)
  e <- if (share_kind && cs$ordered) cs$C - 1 else cs$C
  N <- 16 * cs$nS * cs$nR * e
  scale <- if (share_kind) 1 / 10000 else 1
  writeLines(sprintf("case %s", mc$name), con)
  writeLines(sprintf("errors %s %d %s %d", fmt(err[1]), as.integer(err[2]), fmt(err[3]), as.integer(err[4])), con)
  for (set in mc$sets) {
    outer <- substr(set$marked, 1, 1) == "R"
    S1 <- sum(sapply(set$marked[!outer], function(s) cs$rows[[s]][1])) + e
    S2 <- if (any(outer)) sum(sapply(set$marked[outer], function(s) cs$rows[[s]][1])) else -1
    ne1 <- N / S1
    ne2 <- if (S2 > 0) N / S2 else -1
    writeLines(sprintf("pickset %s %d %s", set$side, set$chosen, paste(set$picks, collapse = " ")), con)
    writeLines(sprintf("counts %d %s %s %s %s", as.integer(N), fmt(S1), fmt(S2), fmt(ne1), fmt(ne2)), con)
    two_errors <- cs$nR > 1 && ne2 != -1
    terms_of <- function(Nc) {
      w <- if (is.null(Nc)) 0 else if (two_errors) 1 / (2 * cs$nS) else 1
      c1 <- if (is.null(Nc)) 0 else w / Nc
      terms <- list(list(Ve = err[1] * scale, phi = err[2], ne = ne1, share = c1))
      if (two_errors)
        terms[[2]] <- list(Ve = err[3] * scale, phi = err[4], ne = ne2, share = if (is.null(Nc)) 0 else (1 - w) / Nc)
      terms
    }
    for (x in set$expects) {
      if (x$shown == "empty") next
      m <- as.numeric(x$shown)
      h <- half_width(share_kind, m, terms_of(NULL))
      writeLines(sprintf("limit %d %d %s %s %s", x$outer, x$cls, x$shown, fmt(h), two(h)), con)
    }
    # A share of 0 % or 100 %, a multi-kind mean of 0: the boundary form over the same terms.
    h <- half_width(share_kind, 0, terms_of(NULL))
    writeLines(sprintf("boundary 0 %s %s", fmt(h), two(h)), con)
    if (set$side == "new") for (Nc in c(1, 5)) {
      h <- half_width(share_kind, 0, terms_of(Nc))
      writeLines(sprintf("boundary %d %s ±%s", Nc, fmt(h), two(h)), con)
    }
    if (set$side == "new") for (Nc in c(1, 5)) for (x in set$expects) {
      if (x$shown == "empty") next
      m <- as.numeric(x$shown)
      h <- half_width(share_kind, m, terms_of(Nc))
      writeLines(sprintf("confirm %d %d %d %s %s ±%s", Nc, x$outer, x$cls, x$shown, fmt(h), two(h)), con)
    }
    writeLines("endset", con)
  }
  writeLines("end", con)
}
close(con)
cat(sprintf("%d cases written to %s\n", length(means), out))
