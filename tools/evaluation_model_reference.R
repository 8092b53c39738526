# The reference of the route tests' model of the evaluation (tests/routes/evaluationmodel.h):
# the two measured studies the routes walk (no outer factor, and R at three levels), built
# here from their definition, analysed with aov and fitted with lm. Writes
# tests/fixtures/routes/evaluation_model_reference.txt:
#   study NAME OUTER
#   source SYMBOL DF S        every source of the array's columns, R and R's interactions
#   error NAME DF S           e1 (between runs), e2 (R block, or within), e3 (within, with R)
#   predict TERMS AT VALUE    lm's fit of the terms (e.g. A*B+C) at the levels (A1B2C1R2)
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

study <- function(L) {
  d <- expand.grid(sample = 1:2, outer = 1:L, run = 1:16)
  d$y <- value(d$run, d$outer - 1, d$sample)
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

emit <- function(name, L) {
  d <- study(L)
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
}

emit("plain", 1)
emit("outer3", 3)
