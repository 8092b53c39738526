# The reference of the route tests' model of the evaluation (tests/routes/evaluationmodel.h):
# the studies the routes walk (no outer factor, R at three levels alone and with R x A x B, split-plot data of two
# stages, a factor of four levels, one of eight and one of seven, counts in three classes alone and with
# R x A x B), built here from their definition, analysed with aov and fitted with lm. Writes
# tests/fixtures/routes/evaluation_model_reference.txt:
#   study NAME OUTER
#   source SYMBOL DF S        every source of the array's columns, R and R's interactions
#   error NAME DF S           e1 (between runs), e2 (R block, or within), e3 (within, with R)
#   predict TERMS AT VALUE    lm's fit of the terms (e.g. A*B+C) at the levels (A1B2C1R2)
#   level LABEL MEAN          a level mean of the level table (pseudo and seven-level factors)
#   half LABEL POOLING VALUE  a level's half-width under the study's pooling of that number
#   classpredict POOLING PICK J C VALUE  the classified study's process mean of a pick at outer
#                             level J and cumulative class C under its pooling of that number
# Run: Rscript tools/evaluation_model_reference.R > tests/fixtures/routes/evaluation_model_reference.txt

# L16: column k is the sum, mod 2, of the basic columns its binary digits name (a = runs
# 9-16, b = runs 5-8 and 13-16, c, d alternating in twos and ones).
run <- 1:16
basic <- cbind(a = (run - 1) %/% 8 %% 2, b = (run - 1) %/% 4 %% 2, c = (run - 1) %/% 2 %% 2, d = (run - 1) %% 2)
column <- function(k) {
  bits <- as.integer(intToBits(k))[1:4]
  (basic %*% bits) %% 2 + 1
}
symbols <- c(A = 1, B = 2, C = 4, D = 6, F = 8, G = 11)

value <- function(run, outer, sample) {
  lv <- function(bit) bitwAnd(bitwShiftR(run - 1, bit), 1)
  a <- ifelse(lv(3) == 1, -3, 3); b <- ifelse(lv(2) == 1, -2, 2)
  ab <- ifelse(lv(3) == lv(2), 0.9, -0.9); c <- ifelse(lv(1) == 1, -0.6, 0.6)
  noise <- ((run * 7 + sample * 5 + outer * 3) %% 9) * 0.35
  round(50 + a + b + ab + c + outer * 1.2 + noise, 2)
}

# The same with A x B's effect changing with the outer level (R x A x B, not R x A or R x B).
value_rab <- function(run, outer, sample) {
  lv <- function(bit) bitwAnd(bitwShiftR(run - 1, bit), 1)
  round(value(run, outer, sample) + ifelse(lv(3) == lv(2), 1, -1) * c(1.5, -0.5, -1.0)[outer + 1], 2)
}

study <- function(L, f = value) {
  d <- expand.grid(sample = 1:2, outer = 1:L, run = 1:16)
  d$y <- f(d$run, d$outer - 1, d$sample)
  for (f in names(symbols)) d[[f]] <- factor(column(symbols[[f]])[d$run])
  d$R <- factor(d$outer)
  d$cell <- factor(paste(d$run, d$outer))
  d$runf <- factor(d$run)
  d
}

ss <- function(fit) {
  t <- summary(fit)[[1]]
  data.frame(df = t[, 1], S = t[, 2], row.names = trimws(rownames(t)))
}

emit <- function(name, L, f = value) {
  d <- study(L, f)
  cat("study", name, L, "\n")
  if (L == 1) {
    t <- ss(aov(terms(y ~ A * B + C + D + F + G + runf, keep.order = TRUE), data = d))
  } else {
    t <- ss(aov(terms(y ~ A + B + A:B + C + D + F + G + R + R:A + R:B + R:A:B + R:C + R:D + R:F + R:G + runf + cell,
                      keep.order = TRUE), data = d))
  }
  name_of <- function(r) {
    p <- strsplit(r, ":")[[1]]
    if ("R" %in% p) p <- c("R", setdiff(p, "R"))
    paste(p, collapse = "")
  }
  for (r in rownames(t)) {
    if (r %in% c("runf", "cell", "Residuals")) next
    cat("source", name_of(r), t[r, "df"], sprintf("%.6f", t[r, "S"]), "\n")
  }
  cat("error e1", t["runf", "df"], sprintf("%.6f", t["runf", "S"]), "\n")
  if (L == 1) {
    cat("error e2", t["Residuals", "df"], sprintf("%.6f", t["Residuals", "S"]), "\n")
  } else {
    cat("error e2", t["cell", "df"], sprintf("%.6f", t["cell", "S"]), "\n")
    cat("error e3", t["Residuals", "df"], sprintf("%.6f", t["Residuals", "S"]), "\n")
  }
  # lm's fit of `terms` at the levels `at`; the line names the sources of the level table
  # (those the picks stand on), the picks and the outer level.
  predict_at <- function(sources, picks, outer, terms, at) {
    fit <- lm(as.formula(paste("y ~", terms)), data = d)
    nd <- d[1, ]
    for (i in seq(1, nchar(at), 2)) nd[[substr(at, i, i)]] <- factor(substr(at, i + 1, i + 1), levels = levels(d[[substr(at, i, i)]]))
    cat("predict", sources, picks, outer, sprintf("%.6f", predict(fit, nd)), "\n")
  }
  d$X <- factor(column(3)[d$run])  # the interaction's own column
  predict_at("A", "-", 1, "1", "A1")
  predict_at("A,B,AB,C", "A1B2,C1", 1, "A*B+C", "A1B2C1")
  predict_at("AB", "A2B1", 1, "X", "X2")
  predict_at("A,B,C,AB", "A2,B2,C2", 1, "A+B+C", "A2B2C2")
  if (L > 1) {
    predict_at("R", "-", 2, "R", "R2")
    predict_at("R,A,B,AB", "A1B1", 3, "R+A*B", "A1B1R3")
    predict_at("R,A,B,RA", "R1A2,B1", 1, "R*A+B", "A2B1R1")
    predict_at("R,A,B,AB,RA,RB,RAB", "R2A1B2", 2, "R*A*B", "A1B2R2")
  }
  if (identical(f, value_rab)) {
    # R x A x B without R x A and R x B: R crossed with the interaction's own column.
    predict_at("R,A,B,AB,RAB", "R2A1B2", 2, "R + A + B + X + R:X", "R2A1B2X2")
    predict_at("R,A,B,AB,RAB", "R3A2B2", 3, "R + A + B + X + R:X", "R3A2B2X1")
  }
}

emit("plain", 1)
emit("outer3", 3)
emit("outerRAB", 3, value_rab)

# The split-plot study (pattern 3: columns 1-3 in blocks of four runs, 4-15 within them), its
# sources in their strata: the blocks' residual is the first stage's error, the runs' the
# second's, and the samples within runs the within-run error.
sg <- function(col, run) ifelse(column(col)[run] == 1, 1, -1)
split_value <- function(run, sample) {
  w <- c(1.4, -0.6, -1.3, 0.5)
  round(50 + 5 * sg(1, run) + 1.6 * sg(4, run) + 0.9 * sg(5, run) + 1.1 * sg(8, run) + 0.5 * sg(10, run) + 0.25 * sg(12, run) +
    w[(run - 1) %/% 4 + 1] + ((run * 7) %% 11 - 5) * 0.22 + ((run * 5 + sample * 3) %% 7 - 3) * 0.25, 2)
}
d <- expand.grid(sample = 1:2, run = 1:16)
d$y <- split_value(d$run, d$sample)
for (f in c("A", "C", "D", "F", "G")) d[[f]] <- factor(column(c(A = 1, C = 4, D = 8, F = 10, G = 12)[[f]])[d$run])
d$block <- factor((d$run - 1) %/% 4)
d$runf <- factor(d$run)
cat("study split 1\n")
strata <- summary(suppressWarnings(aov(y ~ A + C + A:C + D + F + G + Error(block / runf), data = d)))
stage <- c("Error: block" = "e1", "Error: block:runf" = "e2", "Error: Within" = "e3")
for (s in names(strata)) {
  t <- strata[[s]][[1]]
  for (r in trimws(rownames(t))) {
    i <- which(trimws(rownames(t)) == r)
    name <- if (r == "Residuals") stage[[s]] else gsub(":", "", r)
    cat(if (r == "Residuals") "error" else "source", name, t[i, 1], sprintf("%.6f", t[i, 2]), "\n")
  }
}
fit_at <- function(sources, picks, terms, at) {
  fit <- lm(as.formula(paste("y ~", terms)), data = d)
  nd <- d[1, ]
  for (i in seq(1, nchar(at), 2)) nd[[substr(at, i, i)]] <- factor(substr(at, i + 1, i + 1), levels = levels(d[[substr(at, i, i)]]))
  cat("predict", sources, picks, 1, sprintf("%.6f", predict(fit, nd)), "\n")
}
fit_at("A,C,AC,D,F", "A1C1,D1,F1", "A*C+D+F", "A1C1D1F1")
fit_at("A,C,AC,D", "A2C2,D2", "A*C+D", "A2C2D2")

# A factor of four levels (columns 1-3, its level from columns 1 and 2) and one of eight
# (columns 1-7, from columns 1, 2 and 4), each beside factors of two levels.
multi <- function(name, levels, effects, others, value) {
  d <- expand.grid(sample = 1:2, run = 1:16)
  d$y <- value(d$run, d$sample)
  d$A <- factor(if (levels == 4) 2 * (column(1)[d$run] - 1) + column(2)[d$run]
                else 4 * (column(1)[d$run] - 1) + 2 * (column(2)[d$run] - 1) + column(4)[d$run])
  for (f in names(others)) d[[f]] <- factor(column(others[[f]])[d$run])
  d$runf <- factor(d$run)
  cat("study", name, 1, "\n")
  t <- summary(aov(as.formula(paste("y ~", paste(c("A", names(others)), collapse = " + "), "+ runf")), data = d))[[1]]
  for (r in trimws(rownames(t))) {
    i <- which(trimws(rownames(t)) == r)
    if (r == "runf") cat("error e1", t[i, 1], sprintf("%.6f", t[i, 2]), "\n")
    else if (r == "Residuals") cat("error e2", t[i, 1], sprintf("%.6f", t[i, 2]), "\n")
    else cat("source", r, t[i, 1], sprintf("%.6f", t[i, 2]), "\n")
  }
  for (l in c(1, levels)) {
    fit <- lm(y ~ A + B, data = d)
    nd <- d[1, ]; nd$A <- factor(l, levels = levels(d$A)); nd$B <- factor(2, levels = levels(d$B))
    cat("predict", "A,B", sprintf("A%d,B2", l), 1, sprintf("%.6f", predict(fit, nd)), "\n")
  }
}
multi("four", 4, c(3, 1, -1.5, -2.5), c(B = 4, C = 8, D = 14), function(run, sample)
  round(45 + c(3, 1, -1.5, -2.5)[(run - 1) %/% 4 + 1] + 1.2 * sg(4, run) + 0.8 * sg(8, run) + 0.3 * sg(14, run) +
        ((run * 7 + sample * 5) %% 9) * 0.3, 2))
multi("eight", 8, NULL, c(B = 8, C = 12, D = 14), function(run, sample)
  round(45 + c(8, 5, 3, 1, -1, -3, -5, -8)[(run - 1) %/% 2 + 1] + 2.0 * sg(8, run) + 0.6 * sg(12, run) + 0.2 * sg(14, run) +
        ((run * 5 + sample * 7) %% 9) * 0.25, 2))

# A factor of seven levels (column 2, with the idle column 1): the 8-level group of columns 1,
# 2 and 4 with its fifth level taken as the first, so that level 1 lies on both sides of the
# idle column. Its components are the levels on either side of the idle column: A14 (levels
# 1-4, column 2 in runs 1-8) and A17 (1, 5, 6, 7, column 3 in runs 9-16), each row's S over
# the runs it has a level in; the idle column's row "ア"; e1 from aov with the group as one
# factor. Its level means are least squares over A and the idle column, the idle column's two
# levels weighed alike ("level"), and the fits of A and B at B2 ("predict").
group <- (run - 1) %/% 2 + 1
seven <- ifelse(group <= 4, group, c(1, 5, 6, 7)[pmax(group - 4, 1)])
d <- expand.grid(sample = 1:2, run = 1:16)
d$y <- round(45 + c(0, 6, 2, -4, 5, 1, -2)[seven[d$run]] + 2.0 * sg(8, d$run) + 0.6 * sg(12, d$run) + 0.2 * sg(14, d$run) +
             ((d$run * 5 + d$sample * 7) %% 9) * 0.25, 2)
d$T <- factor(column(1)[d$run]); d$A <- factor(seven[d$run]); d$G <- factor(group[d$run])
d$B <- factor(column(8)[d$run]); d$C <- factor(column(12)[d$run]); d$D <- factor(column(14)[d$run])
d$runf <- factor(d$run)
between <- function(level) {
  x <- d$y[level != 0]; g <- level[level != 0]
  sum(tapply(x, g, sum)^2 / tapply(x, g, length)) - sum(x)^2 / length(x)
}
side1 <- column(1)[d$run] == 1
cat("study seven 1\n")
t <- summary(aov(y ~ T + G + B + C + D + runf, data = d))[[1]]
rn <- trimws(rownames(t))
cat("source", "ア", 1, sprintf("%.6f", t[rn == "T", 2]), "\n")
cat("source", "A14", 3, sprintf("%.6f", between(ifelse(side1, seven[d$run], 0))), "\n")
cat("source", "A17", 3, sprintf("%.6f", between(ifelse(side1, 0, seven[d$run]))), "\n")
for (r in c("B", "C", "D")) cat("source", r, t[rn == r, 1], sprintf("%.6f", t[rn == r, 2]), "\n")
cat("error e1", t[rn == "runf", 1], sprintf("%.6f", t[rn == "runf", 2]), "\n")
cat("error e2", t[rn == "Residuals", 1], sprintf("%.6f", t[rn == "Residuals", 2]), "\n")
fitA <- lm(y ~ T + A, data = d)
fitAB <- lm(y ~ T + A + B, data = d)
at <- function(fit, l, more = list()) {
  p <- sapply(1:2, function(s) predict(fit, data.frame(c(list(T = factor(s, levels = 1:2), A = factor(l, levels = 1:7)), more))))
  mean(p)
}
for (l in 1:7) cat("level", paste0("A", l), sprintf("%.6f", at(fitA, l)), "\n")
for (l in c(1, 3, 6)) cat("predict", "A,B", sprintf("A%d,B2", l), 1, sprintf("%.6f", at(fitAB, l, list(B = factor(2, levels = 1:2)))), "\n")

# The same with R at three levels, A's effects growing with the outer level: R x each
# component over the runs the component has a level in (aov of R * A there), the other rows,
# e1, e2 and e3 from aov with the group as one factor; the levels of R x A at each outer level
# and the fits of R x A and B, least squares over R x (A + the idle column). "seven3idle" adds
# an effect of the idle column's level that changes with R (idle[outer] on its first level,
# less that on its second): the idle column and R x it then have levels of their own, the
# means of the data at each level of column 1 (at each outer level), and their half-widths
# and those of A under the poolings named ("half LABEL POOLING VALUE").
seven_outer <- function(name, idle) {
  d <- expand.grid(sample = 1:2, outer = 1:3, run = 1:16)
  d$y <- round(45 + c(0, 6, 2, -4, 5, 1, -2)[seven[d$run]] * (1 + 0.4 * (d$outer - 1)) + 1.2 * (d$outer - 1) + 2.0 * sg(8, d$run) +
               0.6 * sg(12, d$run) + 0.2 * sg(14, d$run) + ((d$run * 5 + d$sample * 7 + (d$outer - 1) * 3) %% 9) * 0.25 +
               idle[d$outer] * sg(1, d$run), 2)
  d$T <- factor(column(1)[d$run]); d$A <- factor(seven[d$run]); d$G <- factor(group[d$run])
  d$B <- factor(column(8)[d$run]); d$C <- factor(column(12)[d$run]); d$D <- factor(column(14)[d$run])
  d$R <- factor(d$outer); d$runf <- factor(d$run); d$cell <- factor(paste(d$run, d$outer))
  side1 <- column(1)[d$run] == 1
  between <- function(level) {
    x <- d$y[level != 0]; g <- level[level != 0]
    sum(tapply(x, g, sum)^2 / tapply(x, g, length)) - sum(x)^2 / length(x)
  }
  cat("study", name, "3\n")
  t <- ss(aov(terms(y ~ T + G + B + C + D + R + R:T + R:G + R:B + R:C + R:D + runf + cell, keep.order = TRUE), data = d))
  one <- function(name, r) cat("source", name, t[r, "df"], sprintf("%.6f", t[r, "S"]), "\n")
  one("ア", "T"); one("B", "B"); one("C", "C"); one("D", "D"); one("R", "R"); one("Rア", "T:R")
  for (r in c("B", "C", "D")) one(paste0("R", r), paste0(r, ":R"))
  cat("source", "A14", 3, sprintf("%.6f", between(ifelse(side1, seven[d$run], 0))), "\n")
  cat("source", "A17", 3, sprintf("%.6f", between(ifelse(side1, 0, seven[d$run]))), "\n")
  rows <- list()
  for (s in c(TRUE, FALSE)) {
    u <- ss(aov(y ~ R * A, data = d[side1 == s, ]))
    rows[[if (s) "RA14" else "RA17"]] <- u["R:A", "S"]
    cat("source", if (s) "RA14" else "RA17", u["R:A", "df"], sprintf("%.6f", u["R:A", "S"]), "\n")
  }
  cat("error e1", t["runf", "df"], sprintf("%.6f", t["runf", "S"]), "\n")
  cat("error e2", t["cell", "df"], sprintf("%.6f", t["cell", "S"]), "\n")
  cat("error e3", t["Residuals", "df"], sprintf("%.6f", t["Residuals", "S"]), "\n")
  fitRA <- lm(y ~ R * (T + A), data = d)
  fitRAB <- lm(y ~ R * (T + A) + B, data = d)
  atR <- function(fit, j, l, more = list()) {
    mean(sapply(1:2, function(s) predict(fit, data.frame(c(list(T = factor(s, levels = 1:2), A = factor(l, levels = 1:7),
                                                                 R = factor(j, levels = 1:3)), more)))))
  }
  for (j in 1:3) for (l in c(1, 4, 5)) cat("level", sprintf("R%dA%d", j, l), sprintf("%.6f", atR(fitRA, j, l)), "\n")
  for (l in c(2, 7)) cat("level", sprintf("A%d", l), sprintf("%.6f", at(lm(y ~ T + A, data = d), l)), "\n")
  cat("predict", "R,A,B,RA", "R2A3,B1", 2, sprintf("%.6f", atR(fitRAB, 2, 3, list(B = factor(1, levels = 1:2)))), "\n")
  cat("predict", "R,A,RA", "R3A6", 3, sprintf("%.6f", atR(fitRA, 3, 6)), "\n")
  if (all(idle == 0)) return(invisible())
  for (l in 1:2) cat("level", paste0("ア", l), sprintf("%.6f", mean(d$y[d$T == l])), "\n")
  for (j in 1:3) for (l in 1:2) cat("level", sprintf("R%dア%d", j, l), sprintf("%.6f", mean(d$y[d$R == j & d$T == l])), "\n")
  # The errors of a pooling: the factor rows pooled into e1, R's rows into e2 (each variance as
  # the table shows it, three places); e1 tested against e2, and the one that tests the factor
  # rows against e3 (each pooled into the one below when not above it at 5 %): the first error
  # tests the factor rows, the second R's.
  S <- c("ア" = t["T", "S"], B = t["B", "S"], C = t["C", "S"], D = t["D", "S"], "Rア" = t["T:R", "S"], RB = t["B:R", "S"],
         RC = t["C:R", "S"], RD = t["D:R", "S"])
  df <- c("ア" = 1, B = 1, C = 1, D = 1, "Rア" = 2, RB = 2, RC = 2, RD = 2)
  term <- function(rows, e) list(V = round((sum(S[rows]) + t[e, "S"]) / (sum(df[rows]) + t[e, "df"]), 3), f = sum(df[rows]) + t[e, "df"])
  pool <- function(a, b) list(V = (a$V * a$f + b$V * b$f) / (a$f + b$f), f = a$f + b$f)
  above <- function(a, b) a$V / b$V > qf(0.95, a$f, b$f)
  half <- function(pooling, rows) {
    E1 <- term(intersect(rows, c("ア", "B", "C", "D")), "runf")
    E2 <- term(intersect(rows, c("Rア", "RB", "RC", "RD")), "cell")
    E3 <- list(V = round(t["Residuals", "S"] / t["Residuals", "df"], 3), f = t["Residuals", "df"])
    if (above(E1, E2)) {
      first <- E1; second <- if (above(E2, E3)) E2 else pool(E2, E3)
    } else {
      A <- pool(E1, E2); first <- if (above(A, E3)) A else pool(A, E3); second <- first
    }
    # ne: the runs at the level times the data of a run, of one outer level beside R; A's
    # levels all take the two runs of its level 1 on the component column.
    out <- function(label, e, ne) cat("half", label, pooling, sprintf("%.6f", sqrt(qf(0.95, 1, e$f) * e$V / ne)), "\n")
    out("ア1", first, 8 * 6); out("A5", first, 2 * 6)
    if (!("Rア" %in% rows)) out("R2ア2", second, 8 * 2)
  }
  half(0, character(0))
  half(2, c("Rア", "D", "RB", "RC", "RD"))
}
seven_outer("seven3", c(0, 0, 0))
seven_outer("seven3idle", c(1.5, 0.5, -0.5))

# Counts in three ordered classes (the classified study: R at three levels, two samples, the
# array as the plain study's), each class's count of a sample from the study's definition (one
# more in the third class of the first sample at R1 in the runs of F's first level). The
# accumulation analysis: the aov of each cumulative class's counts, its S weighted by
# W(c) = 16 nR / T(c) (T(c) the class's total) and summed over the classes, every df times
# the three classes.
count <- function(run, col) {
  cls <- (col - 1) %% 3 + 1; outer <- (col - 1) %/% 6 + 1; noise <- (run * col + col %/% 3) %% 3
  ifelse(cls == 1, 5 + ifelse(run <= 8, 4, 0) + bitwAnd(bitwShiftR(run - 1, 2), 1) * 2 + outer + noise,
         ifelse(cls == 2, 7 + noise, 8 - run %% 2 + ifelse(col == 3 & column(8)[run] == 1, 1, 0)))
}
# The same with A x B's effect on the first class changing with the outer level (two more at
# R1 where A and B stand at the same level, one less at R2 and R3; two less at R1 where they
# differ, one more at R2 and R3), and A x B's own effect (one more where they stand alike).
count_rab <- function(run, col) {
  cls <- (col - 1) %% 3 + 1; outer <- (col - 1) %/% 6 + 1; noise <- (run * col + col %/% 3) %% 3
  alike <- column(1)[run] == column(2)[run]
  rab <- ifelse(alike, 1, -1) * ifelse(outer == 1, 2, -1)
  ifelse(cls == 1, 7 + ifelse(column(1)[run] == 1, 4, 0) + ifelse(column(2)[run] == 2, 2, 0) + ifelse(alike, 1, 0) + rab + outer + noise,
         ifelse(cls == 2, 7 + noise, 8 - run %% 2 + ifelse(col == 3 & column(8)[run] == 1, 1, 0)))
}
classified <- function(name, count) {
  d <- study(3)
  weighted <- NULL
  for (cl in 1:3) {
    d$y <- 0
    for (k in 1:cl) d$y <- d$y + count(d$run, (d$outer - 1) * 6 + (d$sample - 1) * 3 + k)
    t <- ss(aov(terms(y ~ A + B + A:B + C + D + F + G + R + R:A + R:B + R:A:B + R:C + R:D + R:F + R:G + runf + cell,
                      keep.order = TRUE), data = d))
    t$S <- t$S * 16 * 3 / sum(d$y)
    t$df <- t$df * 3
    weighted <- if (is.null(weighted)) t else { weighted$S <- weighted$S + t$S; weighted }
  }
  cat("study", name, "3\n")
  for (r in rownames(weighted)) {
    if (r %in% c("runf", "cell", "Residuals")) next
    p <- strsplit(r, ":")[[1]]
    if ("R" %in% p) p <- c("R", setdiff(p, "R"))
    cat("source", paste(p, collapse = ""), weighted[r, "df"], sprintf("%.6f", weighted[r, "S"]), "\n")
  }
  cat("error e1", weighted["runf", "df"], sprintf("%.6f", weighted["runf", "S"]), "\n")
  cat("error e2", weighted["cell", "df"], sprintf("%.6f", weighted["cell", "S"]), "\n")
  cat("error e3", weighted["Residuals", "df"], sprintf("%.6f", weighted["Residuals", "S"]), "\n")
}
classified("classified", count)
classified("classifiedRAB", count_rab)

# The process means of the pick R1A1B1 of the classified study with R x A x B, at each outer
# level J (the pick's row of R at J) and cumulative class C, as its counts combine: the product
# of the marginal means of the cumulative counts, each as the picks grid shows it (to two
# places, halves away from zero), to the power of its multiplier. Under the study's pooling 0
# (A x B marked) R1A1B1 - R1A1 - R1B1 + A1 + B1 + 2 R1 - 2 T; under its pooling 2 (A x B pooled)
# A x B taken off and A and B brought back twice: R1A1B1 - A1B1 - R1A1 - R1B1 + 2 A1 + 2 B1 +
# 2 R1 - 3 T ("classpredict POOLING PICK J C VALUE").
class_predict <- function(count) {
  d <- study(3)
  shown <- function(v) sign(v) * floor(abs(v) * 100 + 0.5 + 1e-7) / 100
  terms <- list("0" = list(c("RAB", 1), c("RA", -1), c("RB", -1), c("A", 1), c("B", 1), c("R", 2), c("", -2)),
                "2" = list(c("RAB", 1), c("AB", -1), c("RA", -1), c("RB", -1), c("A", 2), c("B", 2), c("R", 2), c("", -3)))
  for (pooling in names(terms)) for (j in 1:3) for (cl in 1:3) {
    d$y <- 0
    for (k in 1:cl) d$y <- d$y + count(d$run, (d$outer - 1) * 6 + (d$sample - 1) * 3 + k)
    at <- list(R = d$outer == j, A = d$A == 1, B = d$B == 1)
    log_fit <- 0
    for (t in terms[[pooling]]) {
      rows <- rep(TRUE, nrow(d))
      for (f in strsplit(t[1], "")[[1]]) rows <- rows & at[[f]]
      log_fit <- log_fit + as.numeric(t[2]) * log(shown(mean(d$y[rows])))
    }
    cat("classpredict", pooling, "R1A1B1", j, cl, sprintf("%.6f", exp(log_fit)), "\n")
  }
}
class_predict(count_rab)

# A pseudo factor (linear graph 1, "aB2C3"): A on column 1, B (2 levels) under A1 on column 2,
# C (3 levels) under A2: column 2's first level, then column 2's second level at each level of
# the idle column 15 (C2 with its first), its two components C12 and C13 on the runs of A2 at
# each level of column 15; D on column 4, F on column 5, eight error columns, two samples, no R.
# Each row's S over the runs its column has a level in; e1 the runs' S less every row's, e2
# within the runs. The level means, and the estimates of the steps: at a step every grand mean
# is the mean of the step's level, so a pick of a factor under that level is the mean of the
# cell of the parent's level and the pick, as lm fits it; "step STEP PICKS WRITES MEAN UNIT",
# UNIT^2 the estimate's variance over that of one datum times qf(0.95, 1, 24) (the errors
# between and within the runs pooled); WRITES the step's picks an earlier write-back put into
# the step's level ("-" none).
pseudo_value <- function(run, s) {
  cl <- c(1, 1, 1, 1, 2, 3, 3, 2)
  a1 <- run <= 8
  round(40 + ifelse(a1, 2.5, -2.5) + ifelse(a1, ifelse(run <= 4, 1.8, -1.8), 0) +
        ifelse(a1, 0, c(2.2, -0.4, -1.8)[cl[pmax(run - 8, 1)]]) + ifelse(bitwAnd(bitwShiftR(run - 1, 1), 1) == 1, -0.7, 0.7) +
        ((run * 5 + s * 3) %% 7) * 0.3, 2)
}
d <- expand.grid(sample = 1:2, run = 1:16)
d$y <- pseudo_value(d$run, d$sample)
A <- column(1)[d$run]; c2 <- column(2)[d$run]; idle <- column(15)[d$run]
d$A <- factor(A)
d$B <- ifelse(A == 1, c2, 0)
d$C <- ifelse(A == 1, 0, ifelse(c2 == 1, 1, ifelse(idle == 1, 2, 3)))
d$AB <- factor(paste(A, d$B)); d$AC <- factor(paste(A, d$C))
d$D <- factor(column(4)[d$run]); d$F <- factor(column(5)[d$run])
between <- function(level) {
  x <- d$y[level != 0]; g <- level[level != 0]
  sum(tapply(x, g, sum)^2 / tapply(x, g, length)) - sum(x)^2 / length(x)
}
rowsS <- c(A = between(A), B = between(d$B), C12 = between(ifelse(A == 2 & idle == 1, c2, 0)),
           C13 = between(ifelse(A == 2 & idle == 2, c2, 0)), D = between(column(4)[d$run]), F = between(column(5)[d$run]),
           "ア" = between(idle))
cat("study pseudo 1\n")
for (r in names(rowsS)) cat("source", r, 1, sprintf("%.6f", rowsS[[r]]), "\n")
runsS <- between(d$run)
cat("error e1", 15 - length(rowsS), sprintf("%.6f", runsS - sum(rowsS)), "\n")
cat("error e2", 16, sprintf("%.6f", sum((d$y - mean(d$y))^2) - runsS), "\n")
for (l in 1:2) cat("level", paste0("A", l), sprintf("%.6f", mean(d$y[A == l])), "\n")
for (l in 1:2) cat("level", paste0("B", l), sprintf("%.6f", mean(d$y[d$B == l])), "\n")
for (l in 1:3) cat("level", paste0("C", l), sprintf("%.6f", mean(d$y[d$C == l])), "\n")
for (l in 1:2) cat("level", paste0("D", l), sprintf("%.6f", mean(d$y[d$D == l])), "\n")
step <- function(at, picks, writes, terms, nd) {
  fit <- lm(as.formula(paste("y ~", terms)), data = d)
  p <- predict(fit, newdata = nd, se.fit = TRUE)
  cat("step", at, picks, writes, sprintf("%.6f", p$fit), sprintf("%.8f", sqrt(qf(0.95, 1, 24) * (p$se.fit / summary(fit)$sigma)^2)), "\n")
}
step("A1", "B2", "-", "AB", data.frame(AB = "1 2"))
step("A1", "B1", "-", "AB", data.frame(AB = "1 1"))
step("A1", "-", "-", "A", data.frame(A = factor(1, levels = 1:2)))
step("A2", "C1", "-", "AC", data.frame(AC = "2 1"))
# At "Total" A1 holds step A1's estimate of B2: A1 and D2 stand on A1B2 and D.
step("Total", "A1,D2", "B2", "AB + D", data.frame(AB = "1 2", D = factor(2, levels = 1:2)))
step("Total", "D1", "-", "D", data.frame(D = factor(1, levels = 1:2)))
